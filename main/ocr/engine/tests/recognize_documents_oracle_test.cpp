// Making documents searchable through the real engine: "scanned" pages (reportlab text drawn at
// 300 dpi and wrapped by img2pdf) and two real-world samples are recognised into a copy that
// qpdf accepts, that has the source's pages and sizes, whose text pdftotext reads, and that
// pdftoppm draws as it draws the source. A range, pages without images and a cancel keep what
// they should in the saved file.

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>

#include "core/engine/engine_services.h"
#include "main/ocr/dialogs/abby_recognize_documents_dialog_controller.h"
#include "main/ocr/engine/abby_ocr.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/tests/ocr_fixture.h"
#include "main/ocr/tests/text_accuracy.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace recognize_documents_oracle_test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string PageText(const fs::path& pdf, int page) {
  const auto run =
      KeloTest::RunTool("pdftotext", {"-f", std::to_string(page), "-l", std::to_string(page), pdf.string(), "-"});
  EXPECT_TRUE(run.Succeeded()) << run;
  return run.output;
}

// "Pages:" and every "Page N size:" line of pdfinfo.
std::vector<std::string> PageSizes(const fs::path& pdf) {
  const auto run = KeloTest::RunTool("pdfinfo", {"-f", "1", "-l", "999", pdf.string()});
  EXPECT_TRUE(run.Succeeded()) << run;
  std::vector<std::string> sizes;
  const std::regex line(R"(Page\s+\d+ size:\s+([\d.]+ x [\d.]+))");
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line); it != std::sregex_iterator(); ++it) {
    sizes.push_back((*it)[1]);
  }
  return sizes;
}

// pdfimages' list without its running number and object ids: each image's page, kind, size, colour,
// depth, encoding, resolution and stored bytes.
std::vector<std::string> ImageRows(const fs::path& pdf) {
  const auto run = KeloTest::RunTool("pdfimages", {"-list", pdf.string()});
  EXPECT_TRUE(run.Succeeded()) << run;
  std::vector<std::string> rows;
  std::istringstream lines(run.output);
  std::string line;
  for (int skipped = 0; skipped < 2 && std::getline(lines, line); ++skipped) {}
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> columns{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    if (columns.size() < 16) continue;
    columns.erase(columns.begin() + 10, columns.begin() + 12);  // object number and generation
    columns.erase(columns.begin() + 1);  // running number
    std::string row;
    for (const std::string& column : columns) row += column + " ";
    rows.push_back(row);
  }
  return rows;
}

// The names the progress text showed, in order, without repeats.
class NameWatch : public ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel> {
 public:
  explicit NameWatch(OCR::ABBYRecognizeDocumentsDialogController& controller) : controller_(controller) {}
  void OnChange(const ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>&) override {
    const std::wstring text = controller_.GetText();
    std::lock_guard lock(mutex_);
    if (!text.empty() && (texts_.empty() || texts_.back() != text)) texts_.push_back(text);
    // The engine reports progress on the chosen page (past the page's own start): the user
    // presses Stop.
    const auto& progress = controller_.Progress();
    const int pageStart = static_cast<int>(100.0 * cancelOnPage_ / pageCount_);
    if (cancelOnPage_ >= 0 && progress.GetPageIndex() == static_cast<unsigned>(cancelOnPage_) &&
        progress.GetPercent() > pageStart + 1 && !cancelled_) {
      cancelled_ = true;
      controller_.Cancel();
    }
  }
  std::vector<std::wstring> Texts() {
    std::lock_guard lock(mutex_);
    return texts_;
  }
  int cancelOnPage_ = -1;
  int pageCount_ = 1;

 private:
  OCR::ABBYRecognizeDocumentsDialogController& controller_;
  std::mutex mutex_;
  std::vector<std::wstring> texts_;
  bool cancelled_ = false;
};

OCR::RecognitionUi TestUi(std::vector<fs::path>& opened, std::vector<std::wstring>& messages) {
  OCR::RecognitionUi ui;
  ui.newDocument = [] { return std::make_unique<KeloTest::OpenDocument>(Core::EngineServices()); };
  ui.loadDocument = [&opened](const fs::path& path) { opened.push_back(path); };
  ui.showText = [&messages](const std::wstring& text) { messages.push_back(text); };
  return ui;
}

struct RunResult {
  std::vector<fs::path> opened;
  std::vector<std::wstring> messages;
  std::vector<std::wstring> texts;
};

// Recognises the pages of `range` (all when empty) of `source` into `target`, as the dialog
// does once the progress window has closed.
RunResult Recognize(const fs::path& source, const fs::path& target, std::vector<int> range = {},
                    int cancelOnPage = -1) {
  RunResult result;
  auto document = OcrTest::Open(source);
  if (range.empty()) {
    for (int i = 0; i < document->GetPageCount(); ++i) range.push_back(i);
  }
  OCR::RecognizeSettings settings;
  settings.targetPath = Platform::FromPath(target);
  OCR::ABBYRecognizeDocumentsDialogController controller(settings, true, TestUi(result.opened, result.messages));
  NameWatch watch(controller);
  watch.cancelOnPage_ = cancelOnPage;
  watch.pageCount_ = static_cast<int>(range.size());
  controller.ObserverGUI::ProgressModel::AddListener(&watch);
  controller.Start(*document, range);
  controller.Join();
  controller.ObserverGUI::ProgressModel::RemoveListener(&watch);
  EXPECT_TRUE(controller.IsDone());
  controller.OpenResult();
  result.texts = watch.Texts();
  return result;
}

TEST(RecognizeDocumentsTest, ARangeGivesItsPagesNamedByTheirSourceNumbersAndImagelessPagesAreSaved) {
  KeloTest::ScratchFolder folder;
  std::vector<std::string> contents;
  for (int i = 0; i < 7; ++i) contents.push_back("BT /F1 24 Tf 50 300 Td (Page " + std::to_string(i + 1) + ") Tj ET");
  const fs::path source = OcrTest::WritePages(folder.Path() / "seven.pdf", contents);
  const fs::path target = folder.Path() / "seven-ocr.pdf";
  const RunResult run = Recognize(source, target, {2, 6});
  // No page has an image: the engine never runs, and both pages are still saved and counted.
  EXPECT_TRUE(run.messages.empty());
  ASSERT_EQ(run.opened, std::vector<fs::path>{target});
  auto output = OcrTest::Open(target);
  ASSERT_EQ(output->GetPageCount(), 2);
  std::vector<std::wstring> names;
  for (const std::wstring& text : run.texts) names.push_back(text.substr(0, text.find(L" (")));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"\"3\"", L"\"7\""}));
}

TEST(RecognizeDocumentsTest, AnUnwritableTargetOpensNothing) {
  KeloTest::ScratchFolder folder;
  const fs::path source = OcrTest::WritePages(folder.Path() / "one.pdf", {"BT /F1 24 Tf 50 300 Td (One) Tj ET"});
  // A folder in the target's place: the copy cannot be written.
  const fs::path target = folder.Path() / "folder.pdf";
  fs::create_directory(target);
  const RunResult run = Recognize(source, target);
  EXPECT_TRUE(run.opened.empty());
  EXPECT_TRUE(fs::is_directory(target));
}

class RecognizeDocumentsOracleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new KeloTest::ScratchFolder();
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("main/ocr/tests/make_scanned_fixtures.py").string(), folder_->Path().string()});
    fixturesMade_ = made.exitStatus == 0;
    if (!fixturesMade_) std::cerr << made.errors << "\n(python3-reportlab, pdftoppm and img2pdf write the fixtures)\n";
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    OCR::ShutdownEngine();
    OCR::ABBYOCRImpl::SetEngineFactory({});
    if (!OCR::ABBYOCRImpl::IsEngineInstalled()) {
      GTEST_SKIP() << "Tesseract with its English data is not installed (" << OCR::ABBYOCRImpl::GetEnginePath() << ")";
    }
    for (const char* tool : {"pdftoppm", "pdftotext", "pdfinfo", "qpdf", "img2pdf"}) {
      if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << "the tool " << tool << " is not installed";
    }
    ASSERT_TRUE(fixturesMade_);
  }
  void TearDown() override { OCR::ShutdownEngine(); }

  // Every page of the output drawn by pdftoppm like the same page of the source.
  static void ExpectRendersLike(const fs::path& source, const fs::path& output) {
    const fs::path a = folder_->Path() / "render-source", b = folder_->Path() / "render-output";
    fs::remove_all(a);
    fs::remove_all(b);
    fs::create_directory(a);
    fs::create_directory(b);
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "50", "-png", source.string(), (a / "p").string()}).Succeeded());
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "50", "-png", output.string(), (b / "p").string()}).Succeeded());
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(a)) {
      ++pages;
      const auto comparison = KeloTest::ComparePages(entry.path(), b / entry.path().filename());
      EXPECT_TRUE(comparison.Matches()) << entry.path().filename() << ": " << comparison.Describe();
    }
    EXPECT_GT(pages, 0);
  }

  static inline KeloTest::ScratchFolder* folder_ = nullptr;
  static inline bool fixturesMade_ = false;
};

TEST_F(RecognizeDocumentsOracleTest, ScannedPagesBecomeSearchableAndStayAsTheyLooked) {
  const fs::path source = *folder_ / "scanned3.pdf";
  const fs::path target = *folder_ / "scanned3-ocr.pdf";
  const RunResult run = Recognize(source, target);
  EXPECT_TRUE(run.messages.empty());
  EXPECT_EQ(run.opened, std::vector<fs::path>{target});
  ASSERT_TRUE(KeloTest::QpdfCheck(target));
  EXPECT_EQ(PageSizes(target), PageSizes(source));
  // ocrmypdf's text of the same file, when it is installed, is the bar to reach as well.
  const fs::path theirs = *folder_ / "scanned3-ocrmypdf.pdf";
  const bool haveTheirs =
      KeloTest::HaveTool("ocrmypdf") &&
      KeloTest::RunTool("ocrmypdf", {"-q", "-l", "eng", source.string(), theirs.string()}).Succeeded();
  if (!haveTheirs) std::cout << "ocrmypdf is not installed: only the known text is compared\n";
  for (int page = 1; page <= 3; ++page) {
    const std::string known = ReadFile(*folder_ / ("scanned3-" + std::to_string(page) + ".txt"));
    const double accuracy = OcrTest::Accuracy(known, PageText(target, page));
    std::cout << "page " << page << " character accuracy " << accuracy;
    EXPECT_GE(accuracy, 0.99) << PageText(target, page);
    if (haveTheirs) {
      const double theirAccuracy = OcrTest::Accuracy(known, PageText(theirs, page));
      std::cout << ", ocrmypdf " << theirAccuracy;
      EXPECT_GE(accuracy, theirAccuracy) << PageText(target, page);
    }
    std::cout << "\n";
  }
  ExpectRendersLike(source, target);
}

// The text goes under the scans, which stay the image objects they were: a 1-bit CCITT page is not
// written again as 8-bit grey, nor a scan re-encoded.
TEST_F(RecognizeDocumentsOracleTest, TheScansStayTheImagesTheyWere) {
  if (!KeloTest::HaveTool("pdfimages")) GTEST_SKIP() << "the tool pdfimages is not installed";
  const fs::path ccitt = KeloTest::SamplePath("ccitt-pdftex-v14.pdf");
  KELO_REQUIRE_FILE(ccitt);
  for (const fs::path& source : {*folder_ / "scanned3.pdf", ccitt}) {
    SCOPED_TRACE(source.filename().string());
    const fs::path target = *folder_ / ("Café " + source.stem().string() + " searchable.pdf");
    const RunResult run = Recognize(source, target);
    ASSERT_EQ(run.opened, std::vector<fs::path>{target});
    ASSERT_TRUE(KeloTest::QpdfCheck(target));
    const std::vector<std::string> before = ImageRows(source);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(ImageRows(target), before);
  }
  EXPECT_GE(
      OcrTest::Accuracy(ReadFile(*folder_ / "scanned3-1.txt"), PageText(*folder_ / "Café scanned3 searchable.pdf", 1)),
      0.99);
}

TEST_F(RecognizeDocumentsOracleTest, ACancelDuringPageTwoKeepsPageOneRecognisedInAFileThatOpens) {
  const fs::path source = *folder_ / "scanned3.pdf";
  const fs::path target = *folder_ / "scanned3-cancelled.pdf";
  const RunResult run = Recognize(source, target, {}, 1);
  // Not finished: nothing opens, but the pages saved so far are there.
  EXPECT_TRUE(run.opened.empty());
  ASSERT_TRUE(KeloTest::QpdfCheck(target));
  EXPECT_EQ(PageSizes(target).size(), 3u);
  const std::string known = ReadFile(*folder_ / "scanned3-1.txt");
  EXPECT_GE(OcrTest::Accuracy(known, PageText(target, 1)), 0.99);
  EXPECT_EQ(OcrTest::Normalised(PageText(target, 2)), L"");
  EXPECT_EQ(OcrTest::Normalised(PageText(target, 3)), L"");
  ExpectRendersLike(source, target);
}

TEST_F(RecognizeDocumentsOracleTest, AScannedTableKeepsTheWordsOfItsCellsOnAnUprightOrTurnedPage) {
  // An image read at the screen's resolution loses the table's cells: the engine must be given
  // the 300 dpi of the image's place, whether it passes the image itself or, on a turned page,
  // a drawing of it.
  const fs::path tableFolder = *folder_ / "table";
  fs::create_directories(tableFolder);
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/convert/text/tests/make_scanned_table_page.py").string(), tableFolder.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors;
  const fs::path upright = tableFolder / "scanned.pdf", turned = tableFolder / "turned.pdf";
  ASSERT_TRUE(KeloTest::RunTool("qpdf", {"--rotate=+90", upright.string(), turned.string()}).Succeeded());
  const std::string known = ReadFile(tableFolder / "scanned.txt");
  for (const fs::path& source : {upright, turned}) {
    SCOPED_TRACE(source.filename().string());
    const fs::path target = tableFolder / (source.stem().string() + "-ocr.pdf");
    const RunResult run = Recognize(source, target);
    EXPECT_TRUE(run.messages.empty());
    ASSERT_EQ(run.opened, std::vector<fs::path>{target});
    ASSERT_TRUE(KeloTest::QpdfCheck(target));
    EXPECT_EQ(PageSizes(target), PageSizes(source));
    const std::string text = PageText(target, 1);
    for (const char* word :
         {"Item", "Count", "Price", "Paper", "120", "4.50", "Toner", "61.20", "Folders", "35", "2.75"}) {
      EXPECT_NE(text.find(word), std::string::npos) << word << " is missing from:\n" << text;
    }
    // pdftotext reads the turned page's cells column by column: only the upright one's order is
    // the known text's.
    if (source == upright) {
      EXPECT_GE(OcrTest::Accuracy(known, text), 0.98) << text;
    }
    ExpectRendersLike(source, target);
  }
}

TEST_F(RecognizeDocumentsOracleTest, RealWorldSamplesKeepTheirPagesAndLooks) {
  for (const char* name : {"ccitt-pdftex-v14.pdf", "fpdf-images-smask.pdf"}) {
    SCOPED_TRACE(name);
    const fs::path source = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(source);
    const fs::path target = *folder_ / (std::string(name) + "-ocr.pdf");
    const RunResult run = Recognize(source, target);
    EXPECT_EQ(run.opened, std::vector<fs::path>{target});
    ASSERT_TRUE(KeloTest::QpdfCheck(target));
    EXPECT_EQ(PageSizes(target), PageSizes(source));
    ExpectRendersLike(source, target);
  }
}

}  // namespace
}  // namespace recognize_documents_oracle_test
