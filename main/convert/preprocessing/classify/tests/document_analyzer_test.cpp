// The analysis of chosen pages for recognition: page kinds from images and text, which images are
// significant, header and footer images by page parity, the early stop, and the entries made
// later on request.

#include "main/convert/preprocessing/classify/document_analyzer.h"

#include <gtest/gtest.h>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "main/convert/tests/converter_fixtures.h"
#include "testing/scratch_folder.h"

namespace document_analyzer_test {
namespace {

namespace Analyzer = Converter::DocumentAnalyzer;

// 400 x 400 pages; /Im0 is a 1 x 1 image.
const std::string kScan = "q 400 0 0 400 0 0 cm /Im0 Do Q\n";
const std::string kSpeck = "q 1 0 0 1 300 300 cm /Im0 Do Q\n";
const std::string kPicture = "q 200 0 0 200 0 0 cm /Im0 Do Q\n";
const std::string kPhrase = "BT /F1 12 Tf 10 10 Td (Hi) Tj ET\n";
const std::string kInline = "q 50 0 0 50 0 0 cm BI /W 1 /H 1 /BPC 8 /CS /G /F /AHx ID 80> EI Q\n";

Core::Page& PageOf(Core::Document& document, int index) { return static_cast<Core::Page&>(*document.GetPage(index)); }

// The first element of a loaded page, taken out of it.
std::unique_ptr<Core::PageElement> TakeFirstElement(Core::Page& page) {
  page.Load();
  Core::Page::ContentLock lock(page);
  return lock.GetContent().Remove(lock.GetContent().GetChild(0));
}

TEST(DocumentAnalyzerTest, PagesAreKindsOfImagesAndTextAndOnlyImagesOfSomeSizeAreSignificant) {
  const struct {
    const char* what;
    std::string content;
    int kind;
    int images;
    unsigned significant;
  } cases[] = {
      {"a full-page scan without text", kScan, Analyzer::OneImage, 1, 1},
      {"a speck alone still counts", kSpeck, Analyzer::OneImage, 1, 1},
      {"two images, one of them a speck", kPicture + kSpeck, Analyzer::SeveralImages, 2, 1},
      {"one image and text", kPhrase + kPicture, Analyzer::OneImageAndText, 1, 1},
      {"two images and a phrase", kPicture + kPhrase + kSpeck, Analyzer::SeveralImagesAndText, 2, 1},
      {"text only", kPhrase, Analyzer::NoImages, 0, 0},
      {"inline images are not counted", kInline + kPhrase, Analyzer::NoImages, 0, 0},
  };
  KeloTest::ScratchFolder folder;
  std::vector<std::string> contents;
  for (const auto& c : cases) contents.push_back(c.content);
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "kinds.pdf", contents));
  std::vector<int> pages;
  for (std::size_t i = 0; i < contents.size(); ++i) pages.push_back(static_cast<int>(i));
  const auto statistics = Analyzer::AnalyzeDocument(*document, pages, false);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const auto page = statistics->GetPageStatistics(static_cast<int>(i));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->valid);
    EXPECT_EQ(page->contentKind, cases[i].kind);
    EXPECT_EQ(page->imageCount, cases[i].images);
    EXPECT_EQ(page->significantImageCount, cases[i].significant);
    EXPECT_EQ(page->HasSignificantImages(), cases[i].significant > 0);
    // Analysed pages are let go again.
    EXPECT_TRUE(PageOf(*document, static_cast<int>(i)).WasLoadedOnce());
    EXPECT_FALSE(PageOf(*document, static_cast<int>(i)).IsLoaded());
  }
  EXPECT_EQ(statistics->contentKind, Analyzer::SeveralImagesAndText);
  EXPECT_FALSE(Analyzer::GetUseOcr(*statistics));
  Analyzer::SetUseOcr(*statistics, true);
  EXPECT_TRUE(Analyzer::GetUseOcr(*statistics));
}

TEST(DocumentAnalyzerTest, TheSignificanceTestFollowsThePageKind) {
  KeloTest::ScratchFolder folder;
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "one.pdf", {kPicture + kSpeck}));
  Core::Page& page = PageOf(*document, 0);
  page.Load();
  std::vector<Core::RasterImage*> images;
  {
    Core::Page::ContentLock lock(page);
    for (std::size_t i = 0; i < lock.GetContent().GetCount(); ++i) {
      images.push_back(dynamic_cast<Core::RasterImage*>(lock.GetContent().GetChild(i)));
    }
  }
  ASSERT_EQ(images.size(), 2u);
  ASSERT_TRUE(images[0] && images[1]);
  const Math::Rectangle crop = page.GetCropBox();
  // 1 x 1 of 400 x 400 is 0.00000625 of the page.
  EXPECT_LT(Analyzer::GetCoverage(*images[1], crop), Analyzer::PageStatistics::kMinCoverage);
  EXPECT_FLOAT_EQ(Analyzer::GetCoverage(*images[0], crop), 0.25f);
  EXPECT_EQ(Analyzer::GetCoverage(*images[0], Math::Rectangle(10, 10, 10, 10)), 0.0f);
  // An image outside the crop box covers none of it.
  EXPECT_EQ(Analyzer::GetCoverage(*images[0], Math::Rectangle(300, 400, 400, 300)), 0.0f);
  const struct {
    int images;
    bool text;
    bool picture, speck;
  } cases[] = {{0, false, false, false},
               {1, false, true, true},
               {2, false, true, false},
               {1, true, true, false},
               {2, true, true, false}};
  for (const auto& c : cases) {
    const Analyzer::PageStatistics statistics(c.images, c.text);
    SCOPED_TRACE(statistics.contentKind);
    EXPECT_EQ(statistics.IsSignificantImage(*images[0], crop), c.picture);
    EXPECT_EQ(statistics.IsSignificantImage(*images[1], crop), c.speck);
  }
  // Statistics never computed select nothing.
  EXPECT_FALSE(Analyzer::PageStatistics().HasSignificantImages());
}

TEST(DocumentAnalyzerTest, HeaderImagesCountOnThePagesTheirItemAppliesTo) {
  KeloTest::ScratchFolder folder;
  // Page 5 lends its image to the headers; the others show only what the headers add.
  const auto path = ConverterFixtures::WritePages(folder / "headers.pdf", {"", kPhrase, "", "", "", kScan, kPicture});
  auto document = ConverterFixtures::Open(path, true);
  auto* manager = Core::CoreColontitleMng::Of(*document);
  ASSERT_NE(manager, nullptr);
  auto every = manager->CreateItem(Core::AllPages);
  every->InsertImage(TakeFirstElement(PageOf(*document, 5)));
  manager->InsertItem(every, 0);

  auto statistics = Analyzer::AnalyzeDocument(*document, {0, 1}, false);
  EXPECT_EQ(statistics->GetPageStatistics(0)->contentKind, Analyzer::OneImage);
  EXPECT_EQ(statistics->GetPageStatistics(0)->significantImageCount, 1u);
  EXPECT_EQ(statistics->GetPageStatistics(1)->contentKind, Analyzer::OneImageAndText);

  // Mode 3 applies to the pages of even index: the first, third and fifth.
  manager->RemoveItem(every.get());
  auto odd = manager->CreateItem(Core::OddPages);
  odd->InsertImage(TakeFirstElement(PageOf(*document, 6)));
  manager->InsertItem(odd, 0);
  statistics = Analyzer::AnalyzeDocument(*document, {0, 1, 2, 3, 4}, false);
  const int kinds[] = {Analyzer::OneImage, Analyzer::NoImages, Analyzer::OneImage, Analyzer::NoImages,
                       Analyzer::OneImage};
  for (int index = 0; index < 5; ++index) {
    EXPECT_EQ(statistics->GetPageStatistics(index)->contentKind, kinds[index]) << index;
  }
}

TEST(DocumentAnalyzerTest, AfterTheHighestKindTheOtherPagesWaitUntilTheyAreAskedFor) {
  KeloTest::ScratchFolder folder;
  const auto path =
      ConverterFixtures::WritePages(folder / "stop.pdf", {kScan, kPicture + kPhrase + kSpeck, kScan, kPhrase});
  for (const bool stopEarly : {false, true}) {
    SCOPED_TRACE(stopEarly ? "early stop" : "every page");
    auto document = ConverterFixtures::Open(path);
    // Page 4 is shown elsewhere: analysing it leaves it loaded.
    PageOf(*document, 3).Load();
    // Duplicates keep their first entry; index 9 is no page of the document.
    const auto statistics = Analyzer::AnalyzeDocument(*document, {0, 1, 0, 2, 3, 9}, stopEarly);
    EXPECT_EQ(statistics->contentKind, Analyzer::SeveralImagesAndText);
    EXPECT_EQ(PageOf(*document, 2).WasLoadedOnce(), !stopEarly);
    EXPECT_TRUE(PageOf(*document, 3).IsLoaded());
    for (int index : {0, 1, 2, 3, 9}) EXPECT_TRUE(statistics->HasPage(index)) << index;
    // Asked for, a skipped page is analysed then; it stays loaded for the conversion asking.
    const auto skipped = statistics->GetPageStatistics(2);
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->contentKind, Analyzer::OneImage);
    EXPECT_EQ(statistics->GetPageStatistics(2), skipped);
    // An index never analysed, or one without a page, gives none.
    EXPECT_FALSE(statistics->GetPageStatistics(5));
    EXPECT_FALSE(statistics->GetPageStatistics(9));
    EXPECT_FALSE(statistics->GetPageStatistics(-1));
  }
}

}  // namespace
}  // namespace document_analyzer_test
