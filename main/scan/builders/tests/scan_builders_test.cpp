// The PDF builders over a scanner in code: native pages are whitened unless they are line art,
// "Make searchable" takes the recogniser's page and keeps the scanned one when it makes none,
// "Optimize" leaves the save settings as they were, a page is stored losslessly in its scanned
// mode, and a locked existing file asks for another.

#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/files/file_tests.h"
#include "core/content/images/core_image.h"
#include "core/document/history/action_history.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/engine/engine_services.h"
#include "core/page/render/insert_page_context.h"
#include "main/scan/builders/append_pages_step.h"
#include "main/scan/builders/scanned_image.h"
#include "main/scan/tests/fake_scan_source.h"
#include "main/scan/wizard/create_from_scanner_manager.h"
#include "platform/file_lock.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace scan_builders_test {
namespace {

namespace fs = std::filesystem;
using Scanner::ScanData;

TEST(ScannedImageTest, WhiteningLightensGreyAndColourAndLeavesLineArt) {
  const std::pair<int, int> samples[] = {{0, 0}, {100, 130}, {127, 165}, {128, 166}, {200, 217}, {255, 255}};
  for (const auto& [before, after] : samples) {
    std::vector<std::uint8_t> one{static_cast<std::uint8_t>(before)};
    Scanner::WhitenSamples(one);
    EXPECT_EQ(one[0], after) << before;
  }
  Twain::Bitmap grey{2, 1, 8, 2, {100, 255}};
  const auto whitened = Scanner::ScannedImage(grey, true);
  ASSERT_NE(whitened, nullptr);
  EXPECT_EQ(whitened->GetData(Core::Image::kRead)[0], 130);
  EXPECT_EQ(Scanner::ScannedImage(grey, false)->GetData(Core::Image::kRead)[0], 100);
  Twain::Bitmap lineArt{8, 1, 1, 1, {0x5A}};
  EXPECT_EQ(Scanner::ScannedImage(lineArt, true)->GetData(Core::Image::kRead)[0], 0x5A);
}

class ScanBuildersOracleTest : public ::testing::Test {
 protected:
  ScanBuildersOracleTest() {
    host.temporary = temporary.Path();
    host.templatePath = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
    page.width = 16;
    page.height = 8;
    page.bitsPerPixel = 24;
    page.bytesPerLine = 48;
    page.pixels.assign(48 * 8, 100);
  }

  ScanData& Settings(int kind) {
    manager.InitTwain();
    ScanData& data = *manager.GetScanData();
    data.scannerName = "bed";
    data.dpi = 72;
    data.outputKind = kind;
    return data;
  }

  void Run() {
    manager.DisableOwner();
    manager.StartAcquisition();
    for (int turn = 0; manager.IsScanning() && turn < 10; ++turn) manager.ProcessMessage(nullptr);
    ASSERT_FALSE(manager.IsScanning());
  }

  static int PageCount(const fs::path& pdf) {
    const KeloTest::ToolResult info = KeloTest::RunTool("pdfinfo", {pdf.string()});
    std::smatch m;
    return std::regex_search(info.output, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
  }

  KeloTest::ScratchFolder temporary{"kelo_scan_builders_"};
  KeloTest::QuietScanHost host;
  Twain::Bitmap page;
  int dpi = 72;
  int opensLeft = -1;
  Scanner::CreateFromScannerManager manager{nullptr, host, [this] {
                                              auto source = std::make_unique<KeloTest::FakeScanSource>();
                                              source->scanners = {KeloTest::FlatbedInfo("bed")};
                                              source->bitmaps = {{&page, dpi, dpi, page.width, page.height}};
                                              source->opensLeft = opensLeft;
                                              return source;
                                            }};
};

TEST_F(ScanBuildersOracleTest, MakeSearchableTakesTheRecognisedPageAndKeepsTheScanWithoutOne) {
  KELO_REQUIRE_TOOL("pdfinfo");
  for (const bool recognised : {true, false}) {
    host.opened.clear();
    host.recognitions = 0;
    fs::path made;
    host.recognizer = [&](const std::shared_ptr<Core::Image>& image, const fs::path& output) {
      EXPECT_FLOAT_EQ(image->GetResolutionX(), 72.0f);
      if (!recognised) return false;
      made = output;
      fs::copy_file(host.templatePath, output);
      return true;
    };
    Settings(ScanData::NewDocument).recognize = true;
    manager.CreateNewPDFFileBuilder();
    Run();
    EXPECT_EQ(host.recognitions, 1);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(PageCount(host.opened[0]), 1) << (recognised ? "recognised" : "kept as scanned");
    if (recognised) {
      EXPECT_EQ(host.opened[0], made);
    }
  }
}

TEST_F(ScanBuildersOracleTest, ThePageIsTheScansPhysicalSize) {
  KELO_REQUIRE_TOOL("pdfinfo");
  page.width = 1700;
  page.height = 2200;
  page.bytesPerLine = 1700 * 3;
  page.pixels.assign(page.bytesPerLine * 2200, 200);
  dpi = 200;
  Settings(ScanData::NewDocument);
  manager.CreateNewPDFFileBuilder();
  Run();
  ASSERT_EQ(host.opened.size(), 1u);
  const KeloTest::ToolResult info = KeloTest::RunTool("pdfinfo", {host.opened[0].string()});
  EXPECT_TRUE(std::regex_search(info.output, std::regex(R"(Page size:\s+612 x 792 pts)"))) << info.output;
}

TEST_F(ScanBuildersOracleTest, APageIsStoredInTheModeItWasScannedInWithoutLoss) {
  KELO_REQUIRE_TOOL("pdfimages");
  struct Case {
    int bitsPerPixel;
    const char* colour;  // pdfimages -list: color, bits per component
    const char* bits;
  };
  for (const Case c : {Case{1, "gray", "1"}, Case{8, "gray", "8"}, Case{24, "rgb", "8"}}) {
    SCOPED_TRACE(c.bitsPerPixel);
    host.opened.clear();
    page.width = 128;
    page.height = 64;
    page.bitsPerPixel = c.bitsPerPixel;
    page.bytesPerLine = (128 * c.bitsPerPixel + 7) / 8;
    page.pixels.resize(static_cast<std::size_t>(page.bytesPerLine) * 64);
    for (std::size_t i = 0; i < page.pixels.size(); ++i) page.pixels[i] = static_cast<std::uint8_t>(i * 37 % 251);
    Settings(ScanData::NewDocument);
    manager.CreateNewPDFFileBuilder();
    Run();
    ASSERT_EQ(host.opened.size(), 1u);
    const std::string list = KeloTest::RunTool("pdfimages", {"-list", host.opened[0].string()}).output;
    // The one row after the two heading lines: page, num, type, width, height, color, comp, bpc, enc.
    std::istringstream rows(list);
    std::string line;
    std::getline(rows, line);
    std::getline(rows, line);
    ASSERT_TRUE(std::getline(rows, line)) << list;
    std::istringstream row(line);
    std::vector<std::string> words{std::istream_iterator<std::string>(row), std::istream_iterator<std::string>()};
    ASSERT_GE(words.size(), 9u) << line;
    EXPECT_EQ(words[5], c.colour) << line;
    EXPECT_EQ(words[7], c.bits) << line;
    EXPECT_EQ(words[8], "image") << line << ": Flate, not a JPEG";
    EXPECT_FALSE(std::getline(rows, line)) << list;
  }
}

TEST_F(ScanBuildersOracleTest, ABatchThatCannotStartKeepsThePagesOfTheEarlierOnes) {
  KELO_REQUIRE_TOOL("pdfinfo");
  opensLeft = 1;
  host.yesAnswers = 1;
  ScanData& data = Settings(ScanData::NewDocument);
  data.promptMorePages = true;
  manager.CreateNewPDFFileBuilder();
  manager.DisableOwner();
  manager.StartAcquisition();
  for (int turn = 0; manager.IsScanning() && turn < 10; ++turn) manager.ProcessMessage(nullptr);
  EXPECT_FALSE(manager.IsScanning());
  EXPECT_TRUE(host.ownerEnabled);
  EXPECT_EQ(host.messages, (std::vector<std::wstring>{L"Do you want to continue?", L"Scanning error"}));
  ASSERT_EQ(host.opened.size(), 1u) << "the first batch's page is built";
  EXPECT_EQ(PageCount(host.opened[0]), 1);
}

TEST_F(ScanBuildersOracleTest, OptimizeSavesAValidFileAndLeavesTheSettingsAsTheyWere) {
  KELO_REQUIRE_TOOL("qpdf");
  Core::OptimizedSaveManager& settings = Core::OptimizedSaveManager::Instance();
  const bool before = settings.Active;
  Settings(ScanData::NewDocument).optimize = true;
  manager.CreateNewPDFFileBuilder();
  Run();
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_TRUE(KeloTest::QpdfCheck(host.opened[0]));
  EXPECT_EQ(settings.Active, before);
}

TEST_F(ScanBuildersOracleTest, ALockedExistingFileAsksForAnotherOne) {
  const fs::path locked = temporary / "locked.pdf";
  const fs::path other = temporary / "other.pdf";
  fs::copy_file(host.templatePath, locked);
  fs::copy_file(host.templatePath, other);
  // Held as another program would hold it.
  Platform::ErrorCode error;
  const auto held = Platform::FileLock::Acquire(locked, Platform::FileLock::Kind::Shared, error);
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(Common::GetFileUseState(Platform::FromPath(locked)), Common::FileUseState::Locked);
  const struct {
    int answer;
    fs::path choice;
    bool allowed;
  } cases[] = {{7, other, false}, {6, {}, false}, {6, other, true}};
  for (const auto& c : cases) {
    host.messages.clear();
    host.buttonAnswer = c.answer;
    host.openChoice = c.choice;
    Settings(ScanData::AppendToExisting);
    std::wstring path = Platform::FromPath(locked);
    EXPECT_EQ(manager.CheckExistingDocument(path), c.allowed);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages[0], L"Destination file is locked. Do you want to specify another file name?");
    EXPECT_EQ(host.messages.size(), 1u) << "no permissions message after the user declined";
    EXPECT_EQ(path, c.allowed ? Platform::FromPath(other) : Platform::FromPath(locked));
  }
}

// The scanned pages of a job appended to an open document: one step of its history.
TEST(AppendPagesStepTest, TheScannedPagesAreOneUndoableStep) {
  const fs::path blank = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
  KeloTest::OpenDocument target(Core::EngineServices());
  KeloTest::OpenDocument source(Core::EngineServices());
  ASSERT_TRUE(target.Load(blank));
  ASSERT_TRUE(source.Load(blank));
  Core::InsertPageContext progress(-1);
  ASSERT_TRUE(source.InsertPages(source, 0, {0, 0}, progress));
  ASSERT_EQ(source.GetPageCount(), 3);
  int refreshes = 0;
  ASSERT_TRUE(Scanner::AppendPagesAsOneStep(target, source, [&refreshes] { ++refreshes; }));
  EXPECT_EQ(target.GetPageCount(), 4);
  EXPECT_GT(refreshes, 0);
  Core::ActionHistory& history = target.GetActionHistory();
  EXPECT_EQ(history.GetLast(), 0) << "one step";
  history.Undo(&target);
  EXPECT_EQ(target.GetPageCount(), 1);
  history.Redo(&target);
  EXPECT_EQ(target.GetPageCount(), 4);
  KeloTest::OpenDocument empty(Core::EngineServices());
  EXPECT_FALSE(Scanner::AppendPagesAsOneStep(target, empty, {})) << "a source without pages";
  EXPECT_EQ(history.GetLast(), 0);
}

}  // namespace
}  // namespace scan_builders_test
