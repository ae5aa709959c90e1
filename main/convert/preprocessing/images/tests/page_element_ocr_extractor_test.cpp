// Recognition during extraction, over a recogniser that answers from the test: which images go to
// it, what stands in their place, and what is counted.

#include "main/convert/preprocessing/images/page_element_ocr_extractor.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "core/content/images/raster_image.h"
#include "main/convert/document_statistics.h"
#include "main/convert/page_data.h"
#include "main/convert/preprocessing/classify/document_analyzer.h"
#include "main/convert/preprocessing/images/ocr_image_recognizer.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/tests/fake_ocr_engine.h"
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
    // GetBoundingRect cannot be called on a const image, hence the cast. The result is a local
    // copy, so normalising it leaves the image as it was.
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
    // Runs before the answer is given, so a test can cancel while recognition is under way.
    if (during_) during_();
    return succeeds_;
  }
  std::wstring GetFailure() const override { return succeeds_ ? L"" : L"no text"; }
  const std::vector<const Core::PageElement*>& GetElements() const override { return elements_; }
  // Stays empty, so no text blocks or tables are added and the tests see only the effect of the
  // elements.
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

// kNone leaves the page without statistics, kSelecting installs the Statistics class above, and
// kComputed uses what DocumentAnalyzer finds on the page.
enum StatisticsKind { kNone, kSelecting, kComputed };

// What `run` wrote to the log.
std::string Logged(const std::function<void()>& run) {
  std::ostringstream captured;
  std::streambuf* previous = std::clog.rdbuf(captured.rdbuf());
  run();
  // The old buffer has to be back before this function returns, since clog would otherwise keep
  // writing to the destroyed local stream.
  std::clog.rdbuf(previous);
  return captured.str();
}

// Joins the order numbers with commas: entries 0, 2 and 3 give "0,2,3", and an empty map gives an
// empty string. A gap shows that another kind of element took that number.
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
  // The word is drawn before the picture here, yet the picture is expected at 0 and the word at 1,
  // because recognised content is recorded by kind.
  const std::string page2 = "BT /F1 12 Tf 10 10 Td (Scan) Tj ET\nq 5 0 0 5 0 0 cm /Im0 Do Q\n";
  const struct {
    const char* what;
    bool engine;
    int statistics;
    bool succeeds;
    bool cancelDuring;
    std::string raster;
    std::size_t phrases;
    int counted;
    std::size_t kept;
  } cases[] = {
      // The recognised picture and word stand where the image stood (0 and 1); the inline image
      // is never recognised; the image outside the crop box is not selected.
      {"recognised", true, kSelecting, true, false, "0,2,3", 1, 1, 1},
      {"recognised as the page's statistics select", true, kComputed, true, false, "0,2,3", 1, 1, 1},
      {"no engine", false, kSelecting, true, false, "0,1,2", 0, 0, 0},
      {"no statistics", true, kNone, true, false, "0,1,2", 0, 0, 0},
      {"recognition fails", true, kSelecting, false, false, "0,1,2", 0, 1, 0},
      {"cancelled meanwhile", true, kSelecting, true, true, "0,1,2", 0, 0, 0},
  };
  KeloTest::ScratchFolder folder;
  // Declared after the folder, so the document is destroyed first, while the folder still exists.
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "scan.pdf", {page1, page2}));
  auto& scanned = static_cast<Core::Page&>(*document->GetPage(0));
  auto& recognised = static_cast<Core::Page&>(*document->GetPage(1));
  scanned.Load();
  recognised.Load();
  // Collected once and shared by all cases; each fake recogniser gets its own copy of the
  // pointers, which stay valid as long as the document is open.
  std::vector<const Core::PageElement*> recognisedElements;
  Converter::CollectPageElements(recognised, recognisedElements);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool cancelled = false;
    int made = 0;
    // Weak pointers let the test observe when the extractor drops a recogniser without keeping it
    // alive themselves.
    std::vector<std::weak_ptr<ImageRecognizer>> recognizers;
    // The callback reads the local flag by reference, so a value set during recognition is seen at
    // the extractor's next check.
    OcrCallbacks callbacks{{}, [&] { return cancelled; }};
    // Left empty for the case without an engine, where TryRecognize gives up before it looks at
    // the statistics.
    Converter::Preprocessing::ImageRecognizerFactory factory;
    if (c.engine) {
      factory = [&](const OcrCallbacks&) {
        ++made;
        auto recognizer =
            std::make_shared<FakeRecognizer>(c.succeeds, recognisedElements, [&] { cancelled = c.cancelDuring; });
        recognizers.push_back(recognizer);
        return recognizer;
      };
    }
    Extractor extractor(callbacks, factory);
    const auto extract = [&](Converter::PageData& data) {
      data.page = &scanned;
      // Index 6 is logged as page 7, which tells the page index apart from the image number 1 in
      // the expected message.
      data.pageIndex = 6;
      if (c.statistics == kSelecting) data.statistics = std::make_shared<Statistics>(true);
      if (c.statistics == kComputed)
        data.statistics = Converter::DocumentAnalyzer::ComputePageStatistics(*document, scanned, 0);
      Converter::CollectPageElements(scanned, data.elements);
      // Reset comes before each page, as it is what releases the recognisers of the page before.
      extractor.Reset();
      extractor.ExtractPage(data);
    };
    Converter::PageData data;
    const std::string log = Logged([&] { extract(data); });
    EXPECT_EQ(Keys(extractor.GetResult().rasterImages), c.raster);
    EXPECT_EQ(extractor.GetResult().phrases.size(), c.phrases);
    // A failed recognition counts 1 but keeps no recogniser, while a cancelled one counts 0,
    // because TryRecognize returns before raising the number.
    EXPECT_EQ(data.recognisedItems, c.counted);
    EXPECT_EQ(extractor.GetRecognizerCount(), c.kept);
    // Once cancelled, no later image goes to the engine.
    if (c.cancelDuring) {
      EXPECT_EQ(made, 1);
    }
    // An image that was not recognised is told of, by page and image, once; a cancel is not.
    EXPECT_EQ(log, c.engine && c.statistics != kNone && !c.succeeds
                       ? "kelo-pdf-5: conversion: image 1 of page 7 was not recognised: no text\n"
                       : "");
    // The next page lets go of this page's recognisers.
    Converter::PageData next;
    // The flag set by a cancel is still true here, so in that case the second pass makes no
    // recogniser at all.
    extract(next);
    EXPECT_EQ(extractor.GetRecognizerCount(), c.kept);
    // Everything but the last c.kept recognisers must be gone. In the recognised case two were
    // made and one is kept, so only index 0 is checked; after a failure both are.
    for (std::size_t i = 0; i + c.kept < recognizers.size(); ++i) EXPECT_TRUE(recognizers[i].expired()) << i;
    extractor.Reset();
    EXPECT_EQ(extractor.GetRecognizerCount(), 0u);
  }
}

TEST(PageElementOcrExtractorTest, WithoutAnEngineEveryImageStaysAPictureUntold) {
  // The engine is shared by the whole process, so it is shut down before the fake factory is
  // installed; the shutdown at the end likewise comes before the factory is cleared, leaving later
  // tests without the fake.
  OCR::ShutdownEngine();
  auto log = std::make_shared<OcrTest::FakeEngineLog>();
  log->libraryMissing = true;
  OCR::ABBYOCRImpl::SetEngineFactory([log] { return std::make_unique<OcrTest::FakeOcrEngine>(log); });
  KeloTest::ScratchFolder folder;
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(
      folder / "scans.pdf", {"q 400 0 0 400 0 0 cm /Im0 Do Q\nq 100 0 0 100 0 0 cm /Im0 Do Q\n"}));
  auto& page = static_cast<Core::Page&>(*document->GetPage(0));
  page.Load();
  // Uses the real factory, unlike the test above, so the missing library is met on the path that
  // converters take.
  Extractor extractor({}, Converter::MakeImageRecognizerFactory({}));
  Converter::PageData data;
  data.page = &page;
  data.statistics = Converter::DocumentAnalyzer::ComputePageStatistics(*document, page, 0);
  // Makes sure both images would have been selected. Without this the test could pass merely
  // because nothing qualified for recognition.
  ASSERT_EQ(data.statistics->significantImageCount, 2u);
  Converter::CollectPageElements(page, data.elements);
  const std::string told = Logged([&] {
    extractor.Reset();
    extractor.ExtractPage(data);
  });
  EXPECT_EQ(Keys(extractor.GetResult().rasterImages), "0,1");
  // A factory that returns no recogniser ends the attempt before the counter and the log message,
  // so a missing engine differs from a failed recognition in both.
  EXPECT_EQ(data.recognisedItems, 0);
  EXPECT_EQ(extractor.GetRecognizerCount(), 0u);
  EXPECT_EQ(told, "");
  EXPECT_EQ(log->documents, 0);
  OCR::ShutdownEngine();
  OCR::ABBYOCRImpl::SetEngineFactory({});
}

}  // namespace
}  // namespace page_element_ocr_extractor_test
