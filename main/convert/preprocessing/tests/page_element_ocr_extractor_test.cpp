// Recognition during extraction, over a recogniser that answers from the test: which images go to
// it, what stands in their place, and what is counted.

#include "main/convert/preprocessing/page_element_ocr_extractor.h"

#include <gtest/gtest.h>

#include "core/content/images/raster_image.h"
#include "main/convert/document_statistics.h"
#include "main/convert/page_data.h"
#include "main/convert/tests/converter_fixtures.h"
#include "testing/scratch_folder.h"

namespace page_element_ocr_extractor_test {
namespace {

using Converter::Preprocessing::ElementMap;
using Converter::Preprocessing::ImageRecognizer;
using Converter::Preprocessing::OcrCallbacks;
using Converter::Preprocessing::PageElementOCRExtractor;

// Selects every image, or those whose box lies inside the crop box.
class Statistics : public Converter::DocumentAnalyzer::PageStatistics {
 public:
  explicit Statistics(bool byArea) : byArea_(byArea) {}
  bool HasSignificantImages() const override { return true; }
  bool IsSignificantImage(const Core::RasterImage& image, const Math::Rectangle& crop) const override {
    if (!byArea_) return true;
    Math::Rectangle box = const_cast<Core::RasterImage&>(image).GetBoundingRect();
    Math::Rectangle page = crop;
    box.Normalize();
    page.Normalize();
    return box.Intersect(page);
  }

 private:
  bool byArea_;
};

// Answers with the elements of another page of the document (its text and image).
class FakeRecognizer : public ImageRecognizer {
 public:
  FakeRecognizer(bool succeeds, std::vector<const Core::PageElement*> elements, std::function<void()> during)
      : succeeds_(succeeds), elements_(std::move(elements)), during_(std::move(during)) {}
  bool Recognize(const Core::RasterImage&, Core::Page&) override {
    if (during_) during_();
    return succeeds_;
  }
  const std::vector<const Core::PageElement*>& GetElements() const override { return elements_; }
  Converter::PageData& GetPageData() override { return data_; }

 private:
  bool succeeds_;
  std::vector<const Core::PageElement*> elements_;
  std::function<void()> during_;
  Converter::PageData data_;
};

class Extractor : public PageElementOCRExtractor {
 public:
  using PageElementOCRExtractor::PageElementOCRExtractor;

 protected:
  void FinishPage() override {
    ProcessGroups(pictureGroups_, 10, [this](const ElementMap& g) { HandlePictureGroup(g); });
  }
};

std::string Keys(const ElementMap& map) {
  std::string out;
  for (const auto& entry : map) out += (out.empty() ? "" : ",") + std::to_string(entry.first);
  return out;
}

TEST(PageElementOcrExtractorTest, SelectedImagesAreReplacedByWhatWasRecognised) {
  // Page 1: an image XObject, an inline image, one outside the crop box; page 2 is the
  // "recognised" page: a word and a picture.
  const std::string page1 =
      "q 100 0 0 100 10 10 cm /Im0 Do Q\n"
      "q 20 0 0 20 200 200 cm BI /W 1 /H 1 /BPC 8 /CS /G /F /AHx ID 80> EI Q\n"
      "q 10 0 0 10 900 900 cm /Im0 Do Q\n";
  const std::string page2 = "BT /F1 12 Tf 10 10 Td (Scan) Tj ET\nq 5 0 0 5 0 0 cm /Im0 Do Q\n";
  const struct {
    const char* what;
    bool engine;
    bool statistics;
    bool succeeds;
    bool cancelDuring;
    std::string raster;
    std::size_t phrases;
    int counted;
    std::size_t kept;
  } cases[] = {
      // The recognised picture and word stand where the image stood (0 and 1); the inline image
      // is never recognised; the image outside the crop box is not selected.
      {"recognised", true, true, true, false, "0,2,3", 1, 1, 1},
      {"no engine", false, true, true, false, "0,1,2", 0, 0, 0},
      {"no statistics", true, false, true, false, "0,1,2", 0, 0, 0},
      {"recognition fails", true, true, false, false, "0,1,2", 0, 1, 0},
      {"cancelled meanwhile", true, true, true, true, "0,1,2", 0, 0, 0},
  };
  KeloTest::ScratchFolder folder;
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "scan.pdf", {page1, page2}));
  auto& scanned = static_cast<Core::Page&>(*document->GetPage(0));
  auto& recognised = static_cast<Core::Page&>(*document->GetPage(1));
  scanned.Load();
  recognised.Load();
  std::vector<const Core::PageElement*> recognisedElements;
  Converter::CollectPageElements(recognised, recognisedElements);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool cancelled = false;
    int made = 0;
    OcrCallbacks callbacks{{}, [&] { return cancelled; }};
    Converter::Preprocessing::ImageRecognizerFactory factory;
    if (c.engine) {
      factory = [&](const OcrCallbacks&) {
        ++made;
        return std::make_shared<FakeRecognizer>(c.succeeds, recognisedElements, [&] { cancelled = c.cancelDuring; });
      };
    }
    Extractor extractor(callbacks, factory);
    Converter::PageData data;
    data.page = &scanned;
    if (c.statistics) data.statistics = std::make_shared<Statistics>(true);
    Converter::CollectPageElements(scanned, data.elements);
    extractor.Reset();
    extractor.ExtractPage(data);
    EXPECT_EQ(Keys(extractor.GetResult().rasterImages), c.raster);
    EXPECT_EQ(extractor.GetResult().phrases.size(), c.phrases);
    EXPECT_EQ(data.recognisedItems, c.counted);
    EXPECT_EQ(extractor.GetRecognizerCount(), c.kept);
    // Once cancelled, no later image goes to the engine.
    if (c.cancelDuring) {
      EXPECT_EQ(made, 1);
    }
    // The next page lets go of this page's recognisers.
    extractor.Reset();
    EXPECT_EQ(extractor.GetRecognizerCount(), 0u);
  }
}

}  // namespace
}  // namespace page_element_ocr_extractor_test
