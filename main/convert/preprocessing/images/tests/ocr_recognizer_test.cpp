// Recognition of one image through the engine adapter, with an engine that answers from the test:
// the job's seven stages of progress, what counts as a recognised page, the result's elements moved
// onto the image's place, its analysis with the word-processing column limit, and the result file
// gone once loaded.

#include "main/convert/preprocessing/images/ocr_recognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>

#include "common/text_conversion.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/text/phrase.h"
#include "core/document/document/document.h"
#include "core/textmodel/phrase_iterator.h"
#include "core/textmodel/text_block.h"
#include "main/convert/page_data.h"
#include "main/convert/preprocessing/images/ocr_image_recognizer.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "platform/ocr_engine.h"
#include "testing/pdf_builder.h"

namespace ocr_recognizer_test {
namespace {

// What the engine of the test does: its progress reports, the file it writes, or its failure.
struct Script {
  std::vector<unsigned> progress{30, 20};
  std::string result;
  bool fails = false;
  std::atomic<int> runs{0};
  // Progress reports made before the engine was stopped.
  std::atomic<int> reports{0};
  std::function<void()> duringRecognition;
};

class ScriptedEngine : public Platform::OcrEngine {
 public:
  explicit ScriptedEngine(std::shared_ptr<Script> script) : script_(std::move(script)) {}
  void Load() override { loaded_ = true; }
  bool IsLoaded() const override { return loaded_; }
  bool IsInstalled(const std::string&) override { return true; }
  std::vector<std::string> Languages() const override { return {"eng"}; }
  bool HasLanguage(const std::string&) const override { return true; }
  void StartDocument(const std::string&) override { ++script_->runs; }
  void AddImage(Platform::OcrImage) override {}
  bool Recognize(const Progress& progress, const Cancel& cancel) override {
    if (script_->duringRecognition) script_->duringRecognition();
    for (unsigned percent : script_->progress) {
      ++script_->reports;
      progress(percent);
      if (cancel()) return false;
    }
    return true;
  }
  void WritePdf(const std::filesystem::path& path) override {
    if (script_->fails) throw Platform::OcrEngineError(Platform::OcrEngineError::Kind::kFailed, "engine says no");
    std::ofstream(path, std::ios::binary) << script_->result;
  }
  std::vector<Platform::OcrBlock> LayoutBlocks(const Platform::OcrImage&, const std::string&) override { return {}; }

 private:
  std::shared_ptr<Script> script_;
  bool loaded_ = false;
};

// A one-page result of `width` x 400 drawing `content` with Helvetica /F1 and an image /Im0.
std::string ResultPdf(const std::string& content, int width = 400) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.AddObject(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) +
                       " 400] /Resources << /Font << /F1 3 0 R >> /XObject << /Im0 6 0 R >> >> /Contents 5 0 R >>");
  pdf.AddStream(5, "", content);
  pdf.AddStream(6, "/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray",
                "\x80");
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  return pdf.Bytes();
}

const std::string kPicture = "q 400 0 0 400 0 0 cm /Im0 Do Q\n";
const std::string kWord = "BT 3 Tr /F1 12 Tf 10 20 Td (Word) Tj ET\n";

// A ruled table of `columns` columns and two rows, a digit in every cell of the first, beside the
// scan's picture and a word.
std::string TablePage(int columns) {
  std::string content = kPicture + kWord + "0.5 w\n";
  const int left = 20, width = 12, bottom = 100;
  for (int i = 0; i <= columns; ++i) {
    const int x = left + i * width;
    content += std::to_string(x) + " " + std::to_string(bottom) + " m " + std::to_string(x) + " " +
               std::to_string(bottom + 40) + " l S\n";
  }
  for (int y = bottom; y <= bottom + 40; y += 20) {
    content += std::to_string(left) + " " + std::to_string(y) + " m " + std::to_string(left + columns * width) + " " +
               std::to_string(y) + " l S\n";
  }
  for (int i = 0; i < columns; ++i) {
    content += "BT /F1 6 Tf " + std::to_string(left + i * width + 3) + " " + std::to_string(bottom + 26) + " Td (" +
               std::to_string(i % 10) + ") Tj ET\n";
  }
  return content;
}

std::shared_ptr<Core::Image> Bitmap() {
  auto image = std::make_shared<Core::Image>(8, 8, 8, Core::ColorSpaceDeviceGray::Instance());
  image->AdoptData(std::vector<std::uint8_t>(64, 0x80));
  image->SetResolution(300, 300);
  return image;
}

std::wstring TextOf(const Converter::PageData& data) {
  std::wstring text;
  for (const Converter::TextBlockEntry& entry : data.textBlocks) {
    for (Core::PhraseIterator at = entry.block->GetPhraseIterator(); !at.AtEnd(); at.Next()) {
      if (at.Current() != nullptr) text += at.Current()->GetText();
    }
    text += L'|';
  }
  return text;
}

class OcrRecognizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OCR::ShutdownEngine();
    OCR::ABBYOCRImpl::SetEngineFactory([script = script_] { return std::make_unique<ScriptedEngine>(script); });
  }
  void TearDown() override {
    OCR::ShutdownEngine();
    OCR::ABBYOCRImpl::SetEngineFactory({});
  }

  // A recogniser whose progress goes to `progress_`.
  std::unique_ptr<Converter::ImageRecognizer> Recognizer() {
    Converter::Preprocessing::OcrCallbacks callbacks;
    callbacks.progress = [this](float x) {
      std::lock_guard lock(mutex_);
      progress_.push_back(x);
    };
    callbacks.cancelled = [this] { return cancelled_.load(); };
    return std::make_unique<Converter::ImageRecognizer>(callbacks, OCR::RecognitionParameters{});
  }

  std::shared_ptr<Script> script_ = std::make_shared<Script>();
  std::mutex mutex_;
  std::vector<float> progress_;
  std::atomic<bool> cancelled_{false};
};

TEST_F(OcrRecognizerTest, TheJobCountsSevenStagesAndItsProgressNeverFallsWithinOne) {
  std::vector<float> reported;
  bool cancelled = false;
  Converter::OCRRecognizer job({[&](float x) { reported.push_back(x); }, [&] { return cancelled; }}, {});
  // A repeated state does not start a stage; the engine's first state (loading) is none.
  for (int state : {0, 1, 1, 2}) EXPECT_FALSE(job.OnStateChanged(state));
  job.OnProgress(30);
  job.OnProgress(20);
  EXPECT_FALSE(job.OnStateChanged(3));
  job.OnProgress(10);
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_FLOAT_EQ(reported[0], 2.0f / 7 + 0.3f / 7);
  EXPECT_FLOAT_EQ(reported[1], reported[0]);
  EXPECT_FLOAT_EQ(reported[2], 3.0f / 7 + 0.1f / 7);
  // The answer asks the engine to stop once the conversion is cancelled or the engine failed.
  cancelled = true;
  EXPECT_TRUE(job.OnStateChanged(4));
  cancelled = false;
  job.OnError(L"out of paper");
  EXPECT_TRUE(job.OnStateChanged(5));
  EXPECT_EQ(job.GetErrorMessage(), L"out of paper");
  // No progress callback: reports are dropped.
  Converter::OCRRecognizer silent({}, {});
  silent.OnStateChanged(1);
  silent.OnProgress(50);
}

TEST_F(OcrRecognizerTest, ARecognisedPageNeedsTextAndAnImage) {
  const struct {
    const char* what;
    std::string result;
    bool fails;
    bool cancelledBefore;
    bool cancelledDuring;
    bool recognised;
    int runs;
    bool loaded;
  } cases[] = {
      {"text and image", ResultPdf(kPicture + kWord), false, false, false, true, 1, true},
      {"text without an image", ResultPdf(kWord), false, false, false, false, 1, true},
      {"an image without text", ResultPdf(kPicture), false, false, false, false, 1, true},
      {"a result that does not load", "%PDF-1.4\nnot a document\n", false, false, false, false, 1, false},
      {"the engine fails", "", true, false, false, false, 1, false},
      {"cancelled before the start", ResultPdf(kPicture + kWord), false, true, false, false, 0, false},
      {"cancelled during recognition", ResultPdf(kPicture + kWord), false, false, true, false, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    script_->result = c.result;
    script_->fails = c.fails;
    script_->runs = 0;
    script_->reports = 0;
    script_->duringRecognition = [&] { cancelled_ = c.cancelledDuring; };
    cancelled_ = c.cancelledBefore;
    auto recognizer = Recognizer();
    EXPECT_EQ(recognizer->Recognize(Bitmap()), c.recognised);
    EXPECT_EQ(script_->runs, c.runs);
    EXPECT_EQ(recognizer->GetElementLists() != nullptr, c.loaded);
    EXPECT_EQ(recognizer->GetPageDataPointer() != nullptr, c.loaded);
    EXPECT_EQ(recognizer->GetFailure().empty(), c.recognised);
    // A cancel stops the engine at its next report.
    EXPECT_EQ(script_->reports, c.runs == 0 ? 0 : c.cancelledDuring ? 1 : 2);
    if (c.fails) {
      EXPECT_NE(recognizer->GetFailure().find(L"engine says no"), std::wstring::npos);
    }
    cancelled_ = false;
  }
  // Nothing to recognise: no job runs.
  script_->runs = 0;
  EXPECT_FALSE(Recognizer()->Recognize(nullptr));
  EXPECT_EQ(script_->runs, 0);
}

TEST_F(OcrRecognizerTest, TheResultLandsOnTheImagesPlaceAndItsFileGoes) {
  script_->result = ResultPdf(kPicture + kWord);
  auto recognizer = Recognizer();
  // The recognised page at half its size, moved to (100, 50) of the source page.
  recognizer->SetTransform(Math::Matrix(0.5f, 0, 0, 0.5f, 100, 50));
  ASSERT_TRUE(recognizer->Recognize(Bitmap()));
  const auto lists = recognizer->GetElementLists();
  ASSERT_EQ(lists->phrases.size(), 1u);
  ASSERT_EQ(lists->rasterImages.size(), 1u);
  Math::Rectangle word = const_cast<Core::CPhrase*>(lists->phrases.front())->GetBoundingRect();
  word.Normalize();
  EXPECT_NEAR(word.left, 105.0f, 0.5f);
  EXPECT_NEAR(word.bottom, 60.0f, 3.0f);
  Math::Rectangle picture = const_cast<Core::RasterImage*>(lists->rasterImages.front())->GetBoundingRect();
  picture.Normalize();
  EXPECT_NEAR(picture.left, 100.0f, 0.01f);
  EXPECT_NEAR(picture.right, 300.0f, 0.01f);
  EXPECT_NEAR(picture.top, 250.0f, 0.01f);
  // The text blocks are built after the move: they stand where the word now is.
  Converter::PageData& data = recognizer->GetPageData();
  EXPECT_EQ(data.recognisedItems, 0);
  EXPECT_FALSE(data.statistics);
  ASSERT_EQ(data.textBlocks.size(), 1u);
  EXPECT_EQ(TextOf(data).substr(0, 4), L"Word");
  EXPECT_NEAR(data.textBlocks.front().block->GetOutline().GetBound().left, 105.0f, 1.0f);
  EXPECT_EQ(recognizer->GetElements().size(), 2u);
  // The document holds the file open; its name is gone from the temporary folder.
  ASSERT_NE(recognizer->GetRecognizedDocument(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(recognizer->GetRecognizedDocument()->GetFilePath()));
  // The job's progress comes halved, then the analysis of its result from the half to the end.
  std::lock_guard lock(mutex_);
  ASSERT_FALSE(progress_.empty());
  const auto half = std::find_if(progress_.begin(), progress_.end(), [](float x) { return x >= 0.5f; });
  ASSERT_NE(half, progress_.end());
  EXPECT_NE(std::find(progress_.begin(), half, (2.0f / 7 + 0.3f / 7) * 0.5f), half);
  for (auto at = progress_.begin(); at != half; ++at) EXPECT_LE(*at, 0.5f);
  for (auto at = half; at != progress_.end(); ++at) {
    EXPECT_GE(*at, 0.5f);
    EXPECT_LE(*at, 1.0f);
  }
}

TEST_F(OcrRecognizerTest, ATableOfMoreThan63ColumnsGivesItsCellsTextToThePage) {
  for (const int columns : {63, 64}) {
    SCOPED_TRACE(columns);
    script_->result = ResultPdf(TablePage(columns), 20 + columns * 12 + 20);
    auto recognizer = Recognizer();
    ASSERT_TRUE(recognizer->Recognize(Bitmap()));
    const Converter::PageData& data = recognizer->GetPageData();
    EXPECT_EQ(data.tables.size(), columns == 63 ? 1u : 0u);
    // Every cell's digit is among the page's text, in a table or not.
    const std::wstring text = TextOf(data);
    std::size_t digits = 0;
    for (wchar_t c : text) digits += (c >= L'0' && c <= L'9') ? 1 : 0;
    EXPECT_EQ(digits, static_cast<std::size_t>(columns)) << Common::WideToUtf8(text);
    EXPECT_NE(text.find(L"Word"), std::wstring::npos);
  }
}

}  // namespace
}  // namespace ocr_recognizer_test
