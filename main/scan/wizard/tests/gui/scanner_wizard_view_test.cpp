// The scanner wizard's window offscreen: the pages follow Next and Back, Enter on the first pages
// leaves it open, and a scan through it on SANE's test device, carried by the manager's timer,
// opens one new document of the feeder's ten pages.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "main/scan/builders/image_file_builder.h"
#include "main/scan/tests/fake_scan_source.h"
#include "main/scan/wizard/create_from_scanner_manager.h"
#include "main/scan/wizard/scan_job.h"
#include "main/scan/wizard/scanner_wizard_view.h"
#include "main/scan/wizard/tests/sane_test_device.h"
#include "platform/timer_service.h"
#include "platform/ui/gui_timer_service.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace scanner_wizard_view_test {
namespace {

namespace fs = std::filesystem;
using Scanner::ScanDlg1stStep;
using Scanner::ScanDlg2ndStep;
using Scanner::ScanDlg3rdStepNewImage;
using Scanner::ScannerWizard;

constexpr int kEnterKey = 0x0D;

TEST(ScannerWizardViewTest, ThePagesFollowNextAndBackAndEnterLeavesTheFirstPagesOpen) {
  KeloTest::QuietScanHost host;
  Scanner::CreateFromScannerManager manager{nullptr, host, [] {
                                              auto source = std::make_unique<KeloTest::FakeScanSource>();
                                              source->scanners = {KeloTest::FlatbedInfo("bed")};
                                              return source;
                                            }};
  manager.InitTwain();
  ScannerWizard::Prompts prompts;
  prompts.chooseFolder = [] { return std::wstring(L"/tmp/scanned"); };
  ScannerWizard wizard(manager, 0, false, std::move(prompts));
  Scanner::ScannerWizardView view(wizard);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_TRUE(d.IsItemVisible(ScanDlg1stStep::ScannerListId));
    EXPECT_FALSE(d.IsItemVisible(ScanDlg2ndStep::NewDocumentId));
    EXPECT_FALSE(d.IsItemVisible(ScannerWizard::BackId));
    EXPECT_EQ(d.ItemText(ScanDlg1stStep::WidthEditId), L"8.27");
    KeloTest::PressKey(d, KeloTest::ToolkitKeyOfVirtualKey(kEnterKey));
    KeloTest::ProcessEvents();
    EXPECT_TRUE(d.IsRunning()) << "Enter on the input page";
    d.Click(ScannerWizard::NextId);
    EXPECT_TRUE(d.IsItemVisible(ScanDlg2ndStep::NewDocumentId));
    EXPECT_FALSE(d.IsItemVisible(ScanDlg1stStep::ScannerListId));
    EXPECT_TRUE(d.IsItemVisible(ScannerWizard::BackId));
    KeloTest::PressKey(d, KeloTest::ToolkitKeyOfVirtualKey(kEnterKey));
    KeloTest::ProcessEvents();
    EXPECT_TRUE(d.IsRunning()) << "Enter on the output page";
    d.Click(ScanDlg2ndStep::NewImageId);
    d.Click(ScannerWizard::NextId);
    EXPECT_TRUE(d.IsItemVisible(ScanDlg3rdStepNewImage::PathId));
    EXPECT_EQ(d.ItemText(ScanDlg3rdStepNewImage::PathId), L"Folder path");
    EXPECT_EQ(d.ItemText(ScannerWizard::NextId), L"Scan");
    EXPECT_FALSE(d.IsItemEnabled(ScannerWizard::NextId)) << "no folder chosen";
    d.Click(ScanDlg3rdStepNewImage::BrowseId);
    EXPECT_EQ(d.ItemText(ScanDlg3rdStepNewImage::PathId), L"/tmp/scanned");
    EXPECT_TRUE(d.IsItemEnabled(ScannerWizard::NextId));
    d.SetItemText(ScanDlg3rdStepNewImage::PrefixEditId, L"page");
    d.Click(ScannerWizard::NextId);
  });
  EXPECT_EQ(view.DoModal(), Platform::Ui::DialogResult::Ok);
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_NE(dynamic_cast<Scanner::ImageFileBuilder*>(manager.GetBuilder().get()), nullptr);
  EXPECT_EQ(manager.GetScanData()->filePrefix, L"page");
  EXPECT_EQ(manager.GetScanData()->targetPath, L"/tmp/scanned");
}

TEST(ScannerWizardViewTest, CancelStartsNothing) {
  KeloTest::QuietScanHost host;
  Scanner::CreateFromScannerManager manager{nullptr, host, [] {
                                              auto source = std::make_unique<KeloTest::FakeScanSource>();
                                              source->scanners = {KeloTest::FlatbedInfo("bed")};
                                              return source;
                                            }};
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Platform::Ui::DialogResult::Cancel); });
  EXPECT_FALSE(Scanner::RunScanJob(manager, 0, nullptr));
  EXPECT_FALSE(manager.IsScanning());
  EXPECT_TRUE(host.ownerEnabled);
}

int PdfPageCount(const fs::path& pdf) {
  const KeloTest::ToolResult info = KeloTest::RunTool("pdfinfo", {pdf.string()});
  std::smatch m;
  return std::regex_search(info.output, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
}

TEST(ScannerWizardScanOracleTest, TheFeederThroughTheWizardBecomesOneNewDocumentOfTenPages) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdfinfo");
  KeloTest::ConfigureSaneTestDevice("Automatic Document Feeder");
  KeloTest::ScratchFolder temporary{"kelo_scan_wizard_"};
  KeloTest::QuietScanHost host;
  host.temporary = temporary.Path();
  host.templatePath = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
  Scanner::CreateFromScannerManager manager{nullptr, host};
  // The program's GUI thread carries the job on: its timer service, made here when none is.
  std::shared_ptr<Platform::TimerService> previous = Platform::TimerService::Current();
  if (!previous) Platform::TimerService::Install(Platform::Ui::MakeGuiTimerService());

  bool found = false;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    ScannerWizard& wizard = dynamic_cast<Scanner::ScannerWizardView&>(d).Wizard();
    const auto& scanners = wizard.input.scannerList.entries;
    found = !scanners.empty() && scanners.front() == L"test:0";
    if (!found) {
      d.Click(Platform::Ui::DialogResult::Cancel);
      return;
    }
    const auto& resolutions = wizard.input.resolutionList.entries;
    const auto at = std::find(resolutions.begin(), resolutions.end(), L"75 DPI");
    if (at != resolutions.end())
      d.SelectItem(ScanDlg1stStep::ResolutionListId, static_cast<int>(at - resolutions.begin()));
    // A custom area of 2 x 3 inches.
    const int papers = static_cast<int>(wizard.input.paperList.entries.size());
    if (papers > 0) {
      d.SelectItem(ScanDlg1stStep::PaperListId, papers - 1);
      d.SetItemText(ScanDlg1stStep::WidthEditId, L"2");
      d.SetItemText(ScanDlg1stStep::HeightEditId, L"3");
    }
    d.Click(ScannerWizard::NextId);  // the input page
    d.Click(ScannerWizard::NextId);  // "New PDF Document"
    d.Click(ScannerWizard::NextId);  // one document: Scan
  });
  const auto started = std::chrono::steady_clock::now();
  const bool ran = Scanner::RunScanJob(manager, 0, nullptr);
  if (!found) {
    if (!previous) Platform::TimerService::Install(nullptr);
    GTEST_SKIP() << "SANE's test backend is not installed (libsane1 brings it)";
  }
  ASSERT_TRUE(ran);
  EXPECT_FALSE(host.ownerEnabled) << "the main window waits for the scan";
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return !manager.IsScanning(); }, std::chrono::seconds(30)));
  const auto elapsed = std::chrono::steady_clock::now() - started;
  if (!previous) Platform::TimerService::Install(nullptr);
  EXPECT_TRUE(host.ownerEnabled);
  EXPECT_TRUE(host.messages.empty());
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_TRUE(KeloTest::QpdfCheck(host.opened[0]));
  EXPECT_EQ(PdfPageCount(host.opened[0]), 10);
  std::cout << "from Scan to the ten-page document: "
            << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms\n";
}

}  // namespace
}  // namespace scanner_wizard_view_test
