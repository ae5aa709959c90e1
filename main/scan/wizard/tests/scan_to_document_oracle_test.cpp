// Scanning into documents end to end on SANE's test device: the manager drives the scanning
// library as the program does, a recording host stands in for the windows, and what is written
// is checked with qpdf and poppler.

#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "core/content/images/core_image.h"
#include "core/document/document/document.h"
#include "main/scan/builders/image_file_builder.h"
#include "main/scan/builders/pdf_file_builder.h"
#include "main/scan/wizard/create_from_scanner_manager.h"
#include "main/scan/wizard/scan_host.h"
#include "main/scan/wizard/tests/sane_test_device.h"
#include "platform/wide_path.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace scan_to_document_oracle_test {
namespace {

namespace fs = std::filesystem;
using Scanner::CreateFromScannerManager;
using Scanner::ScanData;

struct RecordingHost : Scanner::ScanHost {
  explicit RecordingHost(fs::path temporary) : temporary(std::move(temporary)) {}

  void EnableOwner(bool enabled) override { ownerEnabled = enabled; }
  void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
  bool AskYesNo(const std::wstring& text) override {
    messages.push_back(text);
    return continueAnswers-- > 0;
  }
  int AskButtons(const std::wstring& text, const std::vector<std::pair<std::wstring, int>>&) override {
    messages.push_back(text);
    return buttonAnswer;
  }
  bool ChooseSaveFile(fs::path& path, const std::wstring&, const std::wstring&) override {
    if (renameTo.empty()) return false;
    path = renameTo;
    return true;
  }
  std::wstring Text(const std::wstring&, const std::wstring& fallback) override { return fallback; }
  void OpenAsNew(const fs::path& path, const std::wstring& title, bool numberTitle) override {
    opened.push_back({path, title, numberTitle});
  }
  void OpenFile(const fs::path& path) override { openedFiles.push_back(path); }
  bool IsOpenInWorkspace(const fs::path&) override { return false; }
  bool OpenDocumentAllowsInsert(const fs::path&) override { return false; }
  bool AppendToOpenDocument(const fs::path&, Core::Document&) override { return false; }
  void ShowFiles(const fs::path& path) override { shown.push_back(path); }
  fs::path TemporaryFolder() override { return temporary; }
  fs::path EmptyTemplatePath() override {
    return KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
  }

  struct Opened {
    fs::path path;
    std::wstring title;
    bool numberTitle;
  };
  fs::path temporary;
  bool ownerEnabled = true;
  int continueAnswers = 0;
  int buttonAnswer = 0;
  fs::path renameTo;
  std::vector<std::wstring> messages;
  std::vector<Opened> opened;
  std::vector<fs::path> openedFiles;
  std::vector<fs::path> shown;
};

class ScanToDocumentOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::ConfigureSaneTestDevice(source);
    manager.InitTwain();
    bool found = false;
    for (const Twain::ScannerInfo& info : manager.GetScannerInfoStore()) found = found || info.name == "test:0";
    if (!found) GTEST_SKIP() << "SANE's test backend is not installed (libsane1 brings it)";
  }

  ScanData& Settings(int outputKind) {
    ScanData& data = *manager.GetScanData();
    data.scannerName = "test:0";
    data.dpi = 75;
    data.outputKind = outputKind;
    return data;
  }

  // What the frame's timer does: hands the source its turn until the job has ended.
  void Run() {
    manager.DisableOwner();
    manager.StartAcquisition();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (manager.IsScanning() && std::chrono::steady_clock::now() < deadline)
      if (!manager.ProcessMessage(nullptr)) std::this_thread::yield();
    ASSERT_FALSE(manager.IsScanning()) << "the job did not end";
    EXPECT_TRUE(host.ownerEnabled) << "the main window is enabled again";
  }

  std::vector<std::pair<int, int>> ImageSizes(const fs::path& pdf) {
    const KeloTest::ToolResult list = KeloTest::RunTool("pdfimages", {"-list", pdf.string()});
    EXPECT_TRUE(list.Succeeded()) << list;
    std::vector<std::pair<int, int>> sizes;
    std::istringstream lines(list.output);
    std::string line;
    const std::regex row(R"(^\s*\d+\s+\d+\s+image\s+(\d+)\s+(\d+)\s)");
    for (std::smatch m; std::getline(lines, line);)
      if (std::regex_search(line, m, row)) sizes.emplace_back(std::stoi(m[1]), std::stoi(m[2]));
    return sizes;
  }

  static std::string PdfInfo(const fs::path& pdf) {
    const KeloTest::ToolResult info = KeloTest::RunTool("pdfinfo", {pdf.string()});
    EXPECT_TRUE(info.Succeeded()) << info;
    return info.output;
  }
  static int PageCount(const fs::path& pdf) {
    std::smatch m;
    const std::string info = PdfInfo(pdf);
    return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
  }
  static std::pair<double, double> PageSize(const fs::path& pdf) {
    std::smatch m;
    const std::string info = PdfInfo(pdf);
    if (!std::regex_search(info, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) return {-1, -1};
    return {std::stod(m[1]), std::stod(m[2])};
  }

  // The device's scan source; empty for its flatbed (one page a batch).
  std::string source = "Automatic Document Feeder";
  // The program's temporary folder may be named anything: hyphens, a '%' and letters beyond ASCII
  // are names, not a pattern.
  static fs::path Made(const fs::path& folder) {
    fs::create_directories(folder);
    return folder;
  }
  KeloTest::ScratchFolder scratch{"kelo_scan_tmp_"};
  const fs::path temporary = Made(scratch / "tmp-Café Документы 100%d");
  KeloTest::ScratchFolder output{"kelo_scan_out_"};
  RecordingHost host{temporary};
  CreateFromScannerManager manager{nullptr, host};
};

TEST_F(ScanToDocumentOracleTest, TheFeederBecomesOneNewDocumentOfTenPages) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdfimages");
  Settings(ScanData::NewDocument);
  manager.CreateNewPDFFileBuilder();
  Run();
  EXPECT_EQ(host.messages, std::vector<std::wstring>());
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_EQ(host.opened[0].title, L"Scanned");
  EXPECT_TRUE(host.opened[0].numberTitle);
  const fs::path pdf = host.opened[0].path;
  EXPECT_TRUE(KeloTest::QpdfCheck(pdf));
  EXPECT_EQ(PageCount(pdf), 10);
  const auto sizes = ImageSizes(pdf);
  ASSERT_EQ(sizes.size(), 10u);
  for (const auto& size : sizes) EXPECT_EQ(size, sizes.front());
  // 75 dpi: the page is the image's physical size.
  const auto [width, height] = PageSize(pdf);
  EXPECT_NEAR(width, sizes.front().first * 72.0 / 75.0, 0.01);
  EXPECT_NEAR(height, sizes.front().second * 72.0 / 75.0, 0.01);
}

TEST_F(ScanToDocumentOracleTest, MultipleFilesGiveOneDocumentPerPageStretchedOverThePaper) {
  KELO_REQUIRE_TOOL("qpdf");
  ScanData& data = Settings(ScanData::NewDocumentMultipleFiles);
  data.filePrefix = L"Batch";
  data.pageWidth = 2.0f;
  data.pageHeight = 3.0f;
  data.useFileTransfer = true;
  manager.CreateNewPDFFileBuilder();
  Run();
  EXPECT_EQ(host.messages, std::vector<std::wstring>());
  ASSERT_EQ(host.opened.size(), 10u);
  for (const auto& opened : host.opened) {
    EXPECT_EQ(opened.title, L"Batch");
    EXPECT_TRUE(KeloTest::QpdfCheck(opened.path));
    EXPECT_EQ(PageCount(opened.path), 1);
    const auto [width, height] = PageSize(opened.path);
    EXPECT_NEAR(width, 144.0, 0.01);
    EXPECT_NEAR(height, 216.0, 0.01);
  }
  // The transfer's BMP files do not stay behind; only the job's one-page PDFs are left.
  for (const auto& entry : fs::directory_iterator(temporary))
    EXPECT_EQ(entry.path().extension(), ".pdf") << entry.path();
}

TEST_F(ScanToDocumentOracleTest, PagesAppendToTheEndOfAClosedFile) {
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path existing = output / "existing.pdf";
  fs::copy_file(host.EmptyTemplatePath(), existing);
  const int before = PageCount(existing);
  ScanData& data = Settings(ScanData::AppendToExisting);
  data.targetPath = Platform::FromPath(existing);
  data.openAfter = true;
  manager.CreateExistPDFFileBuilder();
  std::wstring path = data.targetPath;
  ASSERT_TRUE(manager.CheckExistingDocument(path));
  Run();
  EXPECT_EQ(host.messages, std::vector<std::wstring>());
  EXPECT_TRUE(KeloTest::QpdfCheck(existing));
  EXPECT_EQ(PageCount(existing), before + 10);
  ASSERT_EQ(host.openedFiles.size(), 1u);
  EXPECT_EQ(host.openedFiles[0], existing);
}

TEST_F(ScanToDocumentOracleTest, AFileThatIsNoPdfRefusesTheAppend) {
  const fs::path existing = output / "not.pdf";
  std::ofstream(existing) << "no pdf";
  ScanData& data = Settings(ScanData::AppendToExisting);
  manager.CreateExistPDFFileBuilder();
  std::wstring path = Platform::FromPath(existing);
  EXPECT_FALSE(manager.CheckExistingDocument(path));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find(path), std::wstring::npos) << "the message names the file";
  EXPECT_EQ(data.existingDocument, nullptr);
}

TEST_F(ScanToDocumentOracleTest, ADocumentThatForbidsInsertingPagesRefusesTheAppend) {
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path locked = output / "no-assembly.pdf";
  const KeloTest::ToolResult made =
      KeloTest::RunTool("qpdf", {"--encrypt", "", "owner", "128", "--use-aes=y", "--assemble=n", "--modify=none", "--",
                                 host.EmptyTemplatePath().string(), locked.string()});
  ASSERT_TRUE(made.Succeeded()) << made;
  ScanData& data = Settings(ScanData::AppendToExisting);
  manager.CreateExistPDFFileBuilder();
  std::wstring path = Platform::FromPath(locked);
  EXPECT_FALSE(manager.CheckExistingDocument(path));
  EXPECT_NE(data.existingDocument, nullptr) << "it opens; its permissions refuse";
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], L"The document \"" + path + L"\" does not allow inserting pages.");
}

TEST_F(ScanToDocumentOracleTest, ImagesAreNumberedUnlessThereIsOnlyOne) {
  ScanData& data = Settings(ScanData::NewImage);
  data.filePrefix = L"page";
  data.targetPath = Platform::FromPath(output / "images");
  data.openAfter = true;
  manager.CreateImageFileBuilder();
  Run();
  EXPECT_EQ(host.messages, std::vector<std::wstring>());
  const auto& files = dynamic_cast<Scanner::ImageFileBuilder&>(*manager.GetBuilder()).ResultFiles();
  ASSERT_EQ(files.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(files[i], output / "images" / ("page" + std::to_string(i + 1) + ".png"));
    EXPECT_NE(Core::Image::LoadFromFile(files[i]), nullptr) << files[i];
  }
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0], output / "images") << "several files: the folder is shown";
}

// The flatbed gives one page a batch. Run after the feeder jobs in the same process, these caught
// the device's reader being cancelled while it still freed its buffer.
class FlatbedScanOracleTest : public ScanToDocumentOracleTest {
 protected:
  FlatbedScanOracleTest() { source.clear(); }
};

TEST_F(FlatbedScanOracleTest, OneImageHasNoNumberAndReplacesAnExistingFileWithoutAQuestion) {
  ScanData& single = Settings(ScanData::NewImage);
  single.filePrefix = L"page";
  single.targetPath = Platform::FromPath(output.Path());
  const fs::path target = output / "page.png";
  std::ofstream(target) << "old";
  manager.CreateImageFileBuilder();
  Run();
  EXPECT_EQ(host.messages, std::vector<std::wstring>());
  EXPECT_NE(Core::Image::LoadFromFile(target), nullptr) << "replaced by the scan";
}

TEST_F(FlatbedScanOracleTest, WithThePromptNumberingGoesOnAndAnExistingFileIsAsked) {
  ScanData& prompted = Settings(ScanData::NewImage);
  prompted.filePrefix = L"p";
  prompted.targetPath = Platform::FromPath(output.Path());
  prompted.promptMorePages = true;
  std::ofstream(output / "p2.png") << "kept";
  host.continueAnswers = 1;  // Yes once, then No
  host.buttonAnswer = 7;  // Skip
  manager.CreateImageFileBuilder();
  Run();
  const auto& files = dynamic_cast<Scanner::ImageFileBuilder&>(*manager.GetBuilder()).ResultFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0], output / "p1.png");
  ASSERT_EQ(host.messages.size(), 3u) << "two questions to go on, one about the existing file";
  EXPECT_EQ(host.messages[1], L"Destination file already exists. What do you want to do?");
  std::ifstream kept(output / "p2.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept") << "skipped, not replaced";
}

TEST_F(ScanToDocumentOracleTest, AScannerNoLongerPresentEnablesTheWindowAndReportsTheError) {
  ScanData& data = Settings(ScanData::NewDocument);
  data.scannerName = "test:7";
  manager.CreateNewPDFFileBuilder();
  Run();
  EXPECT_EQ(host.messages, std::vector<std::wstring>{L"Scanning error"});
  EXPECT_TRUE(host.opened.empty());
}

}  // namespace
}  // namespace scan_to_document_oracle_test
