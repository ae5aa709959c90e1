// Which pages hold images worth recognising, and what the engine receives for one image element:
// the census over pages made in the test, the turn rule, the rendering of masked and turned
// images and the matrix that puts a recognised page back over the image.

#include "main/ocr/engine/abby_image_finder.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "core/content/images/core_image.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/text_object.h"
#include "core/document/document/document.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/render/element_image.h"
#include "main/ocr/engine/recognition_image.h"
#include "main/ocr/tests/ocr_fixture.h"
#include "testing/scratch_folder.h"

namespace abby_image_finder_test {
namespace {

const std::string kScan = "q 300 0 0 350 50 25 cm /Im0 Do Q\n";
const std::string kSmall = "q 100 0 0 80 20 300 cm /Im0 Do Q\n";
const std::string kText = "BT /F1 12 Tf 20 380 Td (Caption) Tj ET\n";

// "q" and "cm" of an image turned by `degrees`, 100 units wide, at (200, 200).
std::string Turned(float degrees, const std::string& name = "/Im0") {
  const double r = degrees * 3.14159265358979 / 180.0;
  std::ostringstream out;
  out << std::fixed << std::setprecision(4) << "q " << 100 * std::cos(r) << " " << 100 * std::sin(r) << " "
      << -100 * std::sin(r) << " " << 100 * std::cos(r) << " 200 200 cm " << name << " Do Q\n";
  return out.str();
}

class AbbyImageFinderTest : public ::testing::Test {
 protected:
  Core::Document& Pages(const std::vector<std::string>& contents, int rotate = 0) {
    document_ = OcrTest::Open(OcrTest::WritePages(folder_ / "pages.pdf", contents, {}, rotate));
    return *document_;
  }
  Core::RasterImage* OnlyUse(Core::Page& page) {
    const auto uses = OcrTest::XObjectUses(page);
    return uses.size() == 1 ? uses[0] : nullptr;
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

TEST_F(AbbyImageFinderTest, ThePageCensusCountsImagesAndText) {
  const struct {
    const char* what;
    std::string content;
    OCR::ImageContentState state;
    std::size_t images;
  } cases[] = {
      {"one scan", kScan, OCR::ImagesOnly, 1},
      {"two images", kScan + kSmall, OCR::SeveralImages, 2},
      {"a scan, then text", kScan + kText, OCR::ImagesWithText, 1},
      {"text, then a scan", kText + kScan, OCR::ImagesWithText, 1},
      {"text only", kText, OCR::NoImages, 0},
      {"an image 0.5 units high", "q 300 0 0 0.5 50 25 cm /Im0 Do Q\n", OCR::NoImages, 0},
      {"an image inside marked content", "/Span << >> BDC " + kScan + "EMC\n", OCR::ImagesOnly, 1},
      {"an inline image is passed over", "q 300 0 0 350 50 25 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI Q\n",
       OCR::NoImages, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Core::Document& document = Pages({c.content});
    OCR::ABBYImageFinder finder;
    EXPECT_EQ(finder.FindOnPage(OcrTest::LoadedPage(document, 0)).size(), c.images);
    EXPECT_EQ(finder.GetState(), c.state);
    EXPECT_EQ(OCR::FindImagesOnPage(OcrTest::LoadedPage(document, 0)).size(), c.images);
  }
}

TEST_F(AbbyImageFinderTest, SeveralPagesGiveTheHighestStateAndAreUnloadedAfterwards) {
  Core::Document& document = Pages({kScan, kText, kScan + kSmall});
  auto& kept = dynamic_cast<Core::Page&>(*document.GetPage(1));
  kept.EnsureLoaded();
  OCR::ABBYImageFinder finder;
  EXPECT_EQ(finder.FindOnPages(document, {0, 1, 2, 7}).size(), 3u);
  EXPECT_EQ(finder.GetState(), OCR::SeveralImages);
  // Pages loaded for the search go; the one loaded before stays.
  EXPECT_FALSE(document.GetPage(0)->IsLoaded());
  EXPECT_TRUE(kept.IsLoaded());
  EXPECT_FALSE(document.GetPage(2)->IsLoaded());
  // A page not loaded is not searched by FindOnPage.
  EXPECT_TRUE(finder.FindOnPage(dynamic_cast<Core::Page&>(*document.GetPage(0))).empty());
}

TEST_F(AbbyImageFinderTest, HeadersAndFootersCountOnEveryPage) {
  const struct {
    const char* what;
    bool text;
    bool image;
    OCR::ImageContentState page0;  // a scan
    OCR::ImageContentState page1;  // text only
  } cases[] = {
      {"a header of text", true, false, OCR::ImagesWithText, OCR::NoImages},
      {"a header image (page 1 has text of its own)", false, true, OCR::SeveralImages, OCR::ImagesWithText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Core::Document& document = Pages({kScan, kText});
    Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(document);
    ASSERT_NE(manager, nullptr);
    auto item = manager->CreateItem(Core::AllPages);
    Core::Page& page = OcrTest::LoadedPage(document, 0);
    Core::PageElementSequence parsed;
    Core::ParseContentStream(parsed, Core::PDFObjectStream(kText + kSmall), page.GetRepository());
    for (std::size_t i = parsed.GetCount(); i-- > 0;) {
      auto* image = dynamic_cast<Core::RasterImage*>(parsed.GetChild(i));
      if (c.image && image) item->InsertImage(parsed.Remove(image));
    }
    if (c.text) {
      Core::PageElementSequence text;
      Core::ParseContentStream(text, Core::PDFObjectStream(kText), page.GetRepository());
      auto* object = dynamic_cast<Core::TextObject*>(text.GetChild(0));
      ASSERT_NE(object, nullptr);
      item->AddPhrases(std::move(object->GetPhrases()));
    }
    manager->AppendItems({item});
    for (const auto& [index, state] : {std::pair{0, c.page0}, std::pair{1, c.page1}}) {
      OCR::ABBYImageFinder finder;
      finder.FindOnPages(document, {index});
      EXPECT_EQ(finder.GetState(), state) << "page " << index;
    }
  }
}

TEST_F(AbbyImageFinderTest, AnImageCountsAsTurnedWithinADegreeOfAQuarterOrHalfTurn) {
  const struct {
    float degrees;
    int rotate;
    bool turned;
  } cases[] = {{0, 0, false},     {90.5f, 0, true}, {88, 0, false}, {180, 0, true}, {-90, 0, true},
               {270.5f, 0, true}, {90, 90, false},  {0, 90, true},  {0, 270, true}, {45, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees on a page turned by " << c.rotate);
    Core::Document& document = Pages({Turned(c.degrees)}, c.rotate);
    Core::Page& page = OcrTest::LoadedPage(document, 0);
    EXPECT_EQ(OCR::IsImageTurned(page, OnlyUse(page)), c.turned);
  }
  Core::Document& document = Pages({kScan});
  EXPECT_FALSE(OCR::IsImageTurned(OcrTest::LoadedPage(document, 0), nullptr));
}

TEST_F(AbbyImageFinderTest, MaskedAndTurnedImagesAreRenderedUprightOnesPassedAsDecoded) {
  const struct {
    const char* what;
    std::string content;
    int rotate;
    bool masked;
    bool rendered;
  } cases[] = {
      {"upright, no mask", kScan, 0, false, false},
      {"a soft mask", "q 300 0 0 350 50 25 cm /Im1 Do Q\n", 0, true, true},
      {"only a stencil mask", "q 300 0 0 350 50 25 cm /Im2 Do Q\n", 0, true, true},
      {"a quarter turn", Turned(90), 0, false, true},
      {"upright on a page turned by 90", kScan, 90, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Core::Document& document = Pages({c.content}, c.rotate);
    Core::Page& page = OcrTest::LoadedPage(document, 0);
    Core::RasterImage* use = OnlyUse(page);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(OCR::IsMaskedRasterImage(use), c.masked);
    const auto decoded = Core::GetElementImage(*use);
    const auto image = OCR::GetImageForRecognition(page, use);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image != decoded, c.rendered);
    if (!c.rendered) continue;
    // A rendering at zoom 100 (96 dpi) of the element's bounds, as the page shows it.
    Math::Rectangle bounds = use->GetBoundingRect();
    bounds.Normalize();
    const bool swapped = c.rotate % 180 != 0;
    const float w = (swapped ? bounds.GetHeight() : bounds.GetWidth()) * 96 / 72;
    const float h = (swapped ? bounds.GetWidth() : bounds.GetHeight()) * 96 / 72;
    EXPECT_NEAR(image->GetWidth(), w, 2);
    EXPECT_NEAR(image->GetHeight(), h, 2);

    // The placement takes the corners of the recognised page (its size in points at the
    // rendering's 96 dpi) onto the corners of the element's bounds.
    const Math::Matrix placement = OCR::GetImagePlacement(page, use);
    const float pw = static_cast<float>(image->GetWidth()) * 72 / 96;
    const float ph = static_cast<float>(image->GetHeight()) * 72 / 96;
    std::vector<Math::Point> corners{{0, 0}, {pw, 0}, {0, ph}, {pw, ph}};
    for (auto& corner : corners) placement.TransformPoint(corner);
    const Math::Rectangle placed(corners);
    EXPECT_NEAR(placed.left, bounds.left, 1.5);
    EXPECT_NEAR(placed.right, bounds.right, 1.5);
    EXPECT_NEAR(placed.top, bounds.top, 1.5);
    EXPECT_NEAR(placed.bottom, bounds.bottom, 1.5);
  }
}

TEST_F(AbbyImageFinderTest, AnUprightImageIsPlacedByItsOwnMatrixAtItsResolution) {
  Core::Document& document = Pages({kScan});
  Core::Page& page = OcrTest::LoadedPage(document, 0);
  Core::RasterImage* use = OnlyUse(page);
  const auto image = OCR::GetImageForRecognition(page, use);
  ASSERT_NE(image, nullptr);
  // The recognised page of an 8 x 8 image at its resolution, corner to corner onto the element.
  const float size = 8 * 72 / static_cast<float>(static_cast<int>(image->GetResolutionX()));
  Math::Point top(size, size), origin(0, 0);
  OCR::GetImagePlacement(page, use).TransformPoint(top);
  OCR::GetImagePlacement(page, use).TransformPoint(origin);
  EXPECT_NEAR(origin.x, 50, 0.01);
  EXPECT_NEAR(origin.y, 25, 0.01);
  EXPECT_NEAR(top.x, 350, 0.01);
  EXPECT_NEAR(top.y, 375, 0.01);
  EXPECT_TRUE(OCR::GetImagePlacement(page, nullptr).IsIdentity());
}

}  // namespace
}  // namespace abby_image_finder_test
