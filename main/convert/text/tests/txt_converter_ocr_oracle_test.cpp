// The plain-text converter on a "scanned" page (reportlab text and a ruled table, drawn by pdftoppm
// at 300 dpi in grey, wrapped by img2pdf) with the real engine: with OCR the known text comes out,
// at least as well as ocrmypdf and pdftotext read it; without OCR, or without an engine, none of
// it does and the scan stays an image. Each recognition takes a second or so: the cases are few.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>

#include "common/text_conversion.h"
#include "main/convert/document_statistics.h"
#include "main/convert/preprocessing/classify/document_analyzer.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/text/tests/text_fixtures.h"
#include "main/convert/text/txt_converter.h"
#include "main/ocr/engine/abby_ocr.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/tests/fake_ocr_engine.h"
#include "main/ocr/tests/text_accuracy.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace txt_converter_ocr_oracle_test {
namespace {

namespace fs = std::filesystem;

class TxtConverterOcrOracleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One thread per recognition, here and in ocrmypdf: the machine is shared.
    setenv("OMP_THREAD_LIMIT", "1", 1);
    folder_ = new KeloTest::ScratchFolder();
    made_ = KeloTest::HaveTool("pdftoppm") && KeloTest::HaveTool("img2pdf");
    if (!made_) return;
    const Platform::ProgramResult run = Platform::RunProgram(
        "/usr/bin/python3", {KeloTest::SourcePath("main/convert/text/tests/make_scanned_table_page.py").string(),
                             folder_->Path().string()});
    made_ = run.exitStatus == 0;
    if (!made_) std::cerr << run.errors << "\n(python3-reportlab, pdftoppm and img2pdf make the fixture)\n";
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    if (!KeloTest::HaveTool("pdftoppm") || !KeloTest::HaveTool("img2pdf")) {
      GTEST_SKIP() << "pdftoppm and img2pdf make the scanned page; one of them is not installed";
    }
    ASSERT_TRUE(made_);
    OCR::ShutdownEngine();
    OCR::ABBYOCRImpl::SetEngineFactory({});
  }
  void TearDown() override {
    OCR::ShutdownEngine();
    OCR::ABBYOCRImpl::SetEngineFactory({});
  }

  static std::string Known() { return TextFixtures::ReadBytes(*folder_ / "scanned.txt"); }

  // The scan converted to text, with the statistics the dialog makes when `ocr`; what the
  // conversion logged goes to `log`.
  std::string Convert(bool ocr, std::string* log = nullptr, bool* ocrAfter = nullptr) {
    auto document = TextFixtures::Open(*folder_ / "scanned.pdf");
    EXPECT_TRUE(document);
    if (!document) return {};
    auto statistics = Converter::DocumentAnalyzer::AnalyzeDocument(*document, {0}, true);
    EXPECT_EQ(statistics->contentKind, Converter::DocumentAnalyzer::OneImage);
    Converter::DocumentAnalyzer::SetUseOcr(*statistics, ocr);
    const fs::path target = *folder_ / (ocr ? "ocr.txt" : "plain.txt");
    ConverterFixtures::ScriptedPort port;
    std::ostringstream captured;
    std::streambuf* previous = std::clog.rdbuf(captured.rdbuf());
    {
      Converter::TxtConverter::Converter converter(*document, {0}, Platform::FromPath(target), false, true, nullptr,
                                                   statistics, port);
      EXPECT_TRUE(converter.Run());
    }
    std::clog.rdbuf(previous);
    if (log) *log = captured.str();
    if (ocrAfter) *ocrAfter = statistics->ocr;
    EXPECT_TRUE(port.shown.empty());
    return Common::WideToUtf8(TextFixtures::DecodeUtf16(TextFixtures::ReadBytes(target)));
  }

  static std::set<std::wstring> KnownWords() {
    const auto words = TextFixtures::Words(Common::Utf8ToWide(Known()));
    return {words.begin(), words.end()};
  }

  static void ExpectNoWordOfThePage(const std::string& text) {
    for (const std::wstring& word : TextFixtures::Words(Common::Utf8ToWide(text))) {
      EXPECT_EQ(KnownWords().count(word), 0u) << Common::WideToUtf8(word);
    }
  }

  static inline KeloTest::ScratchFolder* folder_ = nullptr;
  static inline bool made_ = false;
};

TEST_F(TxtConverterOcrOracleTest, WithOcrTheScanGivesItsTextAsWellAsOcrmypdfAndPdftotextWithoutNone) {
  if (!OCR::ABBYOCRImpl::IsEngineInstalled()) {
    GTEST_SKIP() << "Tesseract with its English data is not installed (" << OCR::ABBYOCRImpl::GetEnginePath() << ")";
  }
  std::string log;
  const std::string recognised = Convert(true, &log);
  const double ours = OcrTest::Accuracy(Known(), recognised);
  EXPECT_GE(ours, 0.98) << recognised;
  EXPECT_EQ(log, "");
  ExpectNoWordOfThePage(Convert(false));

  if (!KeloTest::HaveTool("ocrmypdf") || !KeloTest::HaveTool("pdftotext")) {
    std::cout << "ocrmypdf or pdftotext is not installed: the comparison with them is left out\n";
    return;
  }
  const fs::path searchable = *folder_ / "ocrmypdf.pdf";
  const auto made =
      KeloTest::RunTool("ocrmypdf", {"-q", "-l", "eng", (*folder_ / "scanned.pdf").string(), searchable.string()});
  ASSERT_TRUE(made.Succeeded()) << made;
  const auto text = KeloTest::RunTool("pdftotext", {"-layout", "-enc", "UTF-8", searchable.string(), "-"});
  ASSERT_TRUE(text.Succeeded()) << text;
  const double theirs = OcrTest::Accuracy(Known(), text.output);
  std::cout << "character accuracy: ours " << ours << ", ocrmypdf and pdftotext " << theirs << "\n";
  EXPECT_GE(ours, theirs) << "ours:\n" << recognised << "\ntheirs:\n" << text.output;
}

TEST_F(TxtConverterOcrOracleTest, WithoutAnEngineTheScanStaysAnImageAndNothingIsTold) {
  auto engine = std::make_shared<OcrTest::FakeEngineLog>();
  engine->libraryMissing = true;
  OCR::ABBYOCRImpl::SetEngineFactory([engine] { return std::make_unique<OcrTest::FakeOcrEngine>(engine); });
  std::string log;
  bool ocrAfter = true;
  ExpectNoWordOfThePage(Convert(true, &log, &ocrAfter));
  EXPECT_EQ(log, "");
  // The conversion went on without recognition: no engine run was started.
  EXPECT_FALSE(ocrAfter);
  EXPECT_EQ(engine->documents, 0);
}

}  // namespace
}  // namespace txt_converter_ocr_oracle_test
