// The scanner wizard's controllers over a scanner in code: the input page's lists, estimates and
// refusals, the output pages' prefixes and OCR box, and the steps with the builders they make.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "main/scan/builders/exist_pdf_file_builder.h"
#include "main/scan/builders/image_file_builder.h"
#include "main/scan/builders/new_pdf_file_builder.h"
#include "main/scan/tests/fake_scan_source.h"
#include "main/scan/wizard/create_from_scanner_manager.h"
#include "main/scan/wizard/scanner_wizard.h"

namespace scanner_wizard_test {
namespace {

using Scanner::ScanData;
using Scanner::ScanDlg1stStep;
using Scanner::ScannerWizard;
using Twain::ScannerInfo;

class ScannerWizardTest : public ::testing::Test {
 protected:
  // A new job over `scanners` and a wizard for it.
  ScannerWizard& Open(std::vector<ScannerInfo> scanners, int ocrPreset = 0, bool ocrAvailable = false) {
    infos = std::move(scanners);
    manager.InitTwain();
    ScannerWizard::Prompts prompts;
    prompts.showMessage = [this](const std::wstring& text) { messages.push_back(text); };
    prompts.choosePdf = [this]() -> std::optional<std::filesystem::path> { return chosenPdf; };
    prompts.chooseFolder = [this] { return chosenFolder; };
    wizard = std::make_unique<ScannerWizard>(manager, ocrPreset, ocrAvailable, std::move(prompts));
    wizard->OnInitDialog();
    return *wizard;
  }

  static void Choose(Scanner::ScanChoiceList& list, const std::wstring& entry) {
    const auto found = std::find(list.entries.begin(), list.entries.end(), entry);
    ASSERT_NE(found, list.entries.end()) << "no entry " << std::string(entry.begin(), entry.end());
    list.selected = static_cast<int>(found - list.entries.begin());
  }

  ScanData& Data() { return *manager.GetScanData(); }

  std::vector<ScannerInfo> infos;
  KeloTest::QuietScanHost host;
  Scanner::CreateFromScannerManager manager{nullptr, host, [this] {
                                              auto source = std::make_unique<KeloTest::FakeScanSource>();
                                              source->scanners = infos;
                                              return source;
                                            }};
  std::unique_ptr<ScannerWizard> wizard;
  std::vector<std::wstring> messages;
  std::optional<std::filesystem::path> chosenPdf;
  std::wstring chosenFolder;
};

TEST(ScanDlg1stStepTest, EstimatesOfOneUncompressedPage) {
  const struct {
    int dpi;
    int mode;
    double mib;
  } cases[] = {
      {600, ScannerInfo::Color, 99.6},          {700, ScannerInfo::Color, 135.5},    {1200, ScannerInfo::Color, 398.3},
      {1200, ScannerInfo::BlackAndWhite, 16.6}, {600, ScannerInfo::Grayscale, 99.6},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(ScanDlg1stStep::EstimateMiB(c.dpi, 8.27, 11.69, c.mode), c.mib, 0.05)
        << c.dpi << " dpi, mode " << c.mode;
  EXPECT_EQ(ScanDlg1stStep::ParseDpi(L"600 DPI"), 600);
  EXPECT_EQ(ScanDlg1stStep::ParseDpi(L""), 300);
  EXPECT_EQ(ScanDlg1stStep::ParseDpi(L"DPI"), 300);
  EXPECT_EQ(ScanDlg1stStep::ParseDpi(L"x DPI"), 300);
}

// A4 on a source that may or may not offer file transfer: the estimate decides the transfer and
// whether the scan is refused.
TEST_F(ScannerWizardTest, TheEstimateChoosesTheTransferAndRefusesTooLargeAPage) {
  const struct {
    std::wstring dpi;
    std::wstring mode;
    bool offersFiles;
    bool accepted;
    bool fileTransfer;
  } cases[] = {
      {L"600 DPI", L"Color", true, true, false},
      {L"700 DPI", L"Color", true, true, true},
      {L"700 DPI", L"Color", false, true, false},
      {L"1200 DPI", L"Color", true, false, false},
      {L"1200 DPI", L"Black and White", true, true, false},
  };
  for (const auto& c : cases) {
    ScannerInfo info = KeloTest::FlatbedInfo();
    info.fileTransfer = c.offersFiles;
    ScannerWizard& w = Open({info});
    messages.clear();
    EXPECT_EQ(w.input.paperList.SelectedText(), L"A4");
    Choose(w.input.resolutionList, c.dpi);
    Choose(w.input.colorList, c.mode);
    EXPECT_EQ(w.input.Validate(), c.accepted);
    EXPECT_EQ(Data().useFileTransfer, c.fileTransfer);
    EXPECT_EQ(messages.empty(), c.accepted);
    if (c.accepted) {
      EXPECT_FLOAT_EQ(Data().pageWidth, 8.27f);
      EXPECT_FLOAT_EQ(Data().pageHeight, 11.69f);
      EXPECT_EQ(Data().dpi, std::stoi(std::string(c.dpi.begin(), c.dpi.end())));
    } else {
      EXPECT_EQ(messages[0], L"Image size is too large. Please reduce the image size");
    }
  }
}

TEST_F(ScannerWizardTest, ListsFollowWhatTheSourceOffers) {
  ScannerInfo all = KeloTest::FlatbedInfo("all");
  ScannerInfo two = KeloTest::FlatbedInfo("two");
  two.colorModes = {ScannerInfo::Grayscale, ScannerInfo::Color};
  two.dpis = {100, 200, 400};
  two.currentDpi = 0;
  two.duplex = true;
  ScannerWizard& w = Open({all, two});
  EXPECT_EQ(w.input.scannerList.entries, (std::vector<std::wstring>{L"all", L"two"}));
  EXPECT_EQ(w.input.colorList.SelectedText(), L"Black and White");
  EXPECT_EQ(w.input.resolutionList.SelectedText(), L"150 DPI") << "the current resolution";
  EXPECT_EQ(w.input.sidesList.entries.size(), 1u);
  w.input.scannerList.selected = 1;
  w.input.OnScannerChanged();
  EXPECT_EQ(w.input.colorList.SelectedText(), L"Grayscale");
  EXPECT_EQ(w.input.resolutionList.SelectedText(), L"100 DPI") << "no current one and no 300: the lowest";
  EXPECT_EQ(w.input.sidesList.entries, (std::vector<std::wstring>{L"Front Sides", L"Both Sides"}));
  // Papers that do not fit the 8.5 x 14 inch bed are not offered; "Custom" comes last.
  EXPECT_EQ(std::count(w.input.paperList.entries.begin(), w.input.paperList.entries.end(), L"A3"), 0);
  EXPECT_EQ(w.input.paperList.entries.back(), L"Custom");
}

TEST_F(ScannerWizardTest, ANamedPaperFillsTheSizeAndCustomTakesTypedValues) {
  ScannerWizard& w = Open({KeloTest::FlatbedInfo()});
  EXPECT_EQ(w.input.widthText, L"8.27");
  EXPECT_EQ(w.input.heightText, L"11.69");
  EXPECT_FALSE(w.input.sizeEnabled);
  Choose(w.input.paperList, L"Custom");
  w.input.OnPaperChanged();
  EXPECT_TRUE(w.input.sizeEnabled);
  EXPECT_EQ(w.input.widthText, L"8.27") << "the last values stay";

  const struct {
    std::wstring width, height;
    bool accepted;
    std::wstring message;
  } cases[] = {
      {L"0.4", L"5", false, L"Width must be between 0.5 and 8.5 inches."},
      {L"9", L"5", false, L"Width must be between 0.5 and 8.5 inches."},
      {L"4", L"14.5", false, L"Height must be between 0.5 and 14 inches."},
      {L"", L"5", false, L"Width must be between 0.5 and 8.5 inches."},
      {L"0.5", L"14", true, L""},
  };
  for (const auto& c : cases) {
    messages.clear();
    w.input.widthText = c.width;
    w.input.heightText = c.height;
    EXPECT_EQ(w.input.Validate(), c.accepted) << std::string(c.width.begin(), c.width.end());
    if (c.accepted) {
      EXPECT_TRUE(messages.empty());
      EXPECT_FLOAT_EQ(Data().pageWidth, 0.5f);
      EXPECT_FLOAT_EQ(Data().pageHeight, 14.0f);
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], c.message);
      EXPECT_EQ(Data().pageWidth, 0.0f) << "nothing stored";
    }
  }
}

TEST_F(ScannerWizardTest, TheNativeInterfaceSendsNoSizeColourOrResolution) {
  ScannerWizard& w = Open({KeloTest::FlatbedInfo()});
  w.input.sidesList.selected = 0;
  w.input.showInterfaceChecked = true;
  w.input.OnShowInterfaceClicked();
  EXPECT_FALSE(w.input.resolutionList.enabled);
  EXPECT_FALSE(w.input.colorList.enabled);
  EXPECT_FALSE(w.input.paperList.enabled);
  EXPECT_FALSE(w.input.sizeEnabled);
  w.input.morePagesChecked = true;
  ASSERT_TRUE(w.input.Validate());
  EXPECT_TRUE(Data().showInterface);
  EXPECT_EQ(Data().pageWidth, 0.0f);
  EXPECT_EQ(Data().dpi, 0);
  EXPECT_EQ(Data().colorMode, ScannerInfo::Color);
  EXPECT_EQ(Data().sides, 0);
  EXPECT_TRUE(Data().useFileTransfer) << "whenever the source offers it";
  EXPECT_TRUE(Data().promptMorePages);
}

TEST_F(ScannerWizardTest, AFixedSettingsSourceForcesItsInterfaceWithAWarning) {
  ScannerInfo fixed = KeloTest::FlatbedInfo("fixed one");
  fixed.fixedSettings = true;
  ScannerWizard& w = Open({fixed});
  EXPECT_TRUE(w.input.showInterfaceChecked);
  EXPECT_FALSE(w.input.showInterfaceEnabled);
  EXPECT_FALSE(w.input.resolutionList.enabled);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(L"\"fixed one\""), std::wstring::npos);
}

TEST_F(ScannerWizardTest, WithoutAScannerNextStaysDisabled) {
  ScannerWizard& w = Open({});
  EXPECT_FALSE(w.nextEnabled);
  EXPECT_FALSE(w.input.scannerList.enabled);
  EXPECT_FALSE(w.input.showInterfaceEnabled);
  EXPECT_FALSE(w.OnNext());
  EXPECT_EQ(w.step, ScannerWizard::Input);
}

TEST_F(ScannerWizardTest, LeavingTheOutputPageMakesTheBuilderOfTheChoice) {
  ScannerWizard& w = Open({KeloTest::FlatbedInfo()});
  EXPECT_FALSE(w.backShown);
  EXPECT_FALSE(w.OnNext());
  EXPECT_EQ(w.step, ScannerWizard::Output);
  EXPECT_TRUE(w.backShown);
  w.output.checked = Scanner::ScanDlg2ndStep::ExistingFileId;
  EXPECT_FALSE(w.OnNext());
  EXPECT_EQ(w.step, ScannerWizard::ExistingPdf);
  EXPECT_NE(dynamic_cast<Scanner::ExistPDFFileBuilder*>(manager.GetBuilder().get()), nullptr);
  EXPECT_EQ(w.nextText, L"Scan");
  EXPECT_FALSE(w.nextEnabled) << "no file chosen yet";
  w.OnBack();
  EXPECT_EQ(w.step, ScannerWizard::Output);
  EXPECT_TRUE(w.nextEnabled);
  EXPECT_EQ(w.nextText, L"Next");
  w.output.checked = Scanner::ScanDlg2ndStep::NewImageId;
  EXPECT_FALSE(w.OnNext());
  EXPECT_EQ(w.step, ScannerWizard::NewImage);
  EXPECT_NE(dynamic_cast<Scanner::ImageFileBuilder*>(manager.GetBuilder().get()), nullptr);
  EXPECT_FALSE(w.nextEnabled);
  chosenFolder = L"/tmp/scans";
  w.newImage.OnBrowse();
  EXPECT_TRUE(w.nextEnabled);
  EXPECT_TRUE(w.OnNext()) << "the last page ends the wizard";
  EXPECT_EQ(Data().targetPath, L"/tmp/scans");
  EXPECT_EQ(Data().filePrefix, L"Scanned_");
  EXPECT_TRUE(Data().openAfter);
  w.OnBack();
  w.OnBack();
  EXPECT_EQ(w.step, ScannerWizard::Input);
  EXPECT_FALSE(w.backShown);
}

TEST_F(ScannerWizardTest, MultipleFilesOnlyWithThePromptAndPrefixesDefaultToScanned) {
  const struct {
    bool prompt;
    bool multiple;
    std::wstring prefix;
    int kind;
    std::wstring stored;
  } cases[] = {
      {false, true, L"", ScanData::NewDocument, L""},
      {true, false, L"typed", ScanData::NewDocument, L""},
      {true, true, L"", ScanData::NewDocumentMultipleFiles, L"Scanned_"},
      {true, true, L"Batch", ScanData::NewDocumentMultipleFiles, L"Batch"},
  };
  for (const auto& c : cases) {
    ScannerWizard& w = Open({KeloTest::FlatbedInfo()});
    w.input.morePagesChecked = c.prompt;
    w.newPdf.multipleChecked = true;  // left over from an earlier visit
    ASSERT_FALSE(w.OnNext());
    ASSERT_FALSE(w.OnNext());
    ASSERT_EQ(w.step, ScannerWizard::NewPdf);
    EXPECT_NE(dynamic_cast<Scanner::NewPDFFileBuilder*>(manager.GetBuilder().get()), nullptr);
    EXPECT_EQ(w.newPdf.multipleEnabled, c.prompt);
    if (!c.prompt) {
      EXPECT_FALSE(w.newPdf.multipleChecked) << "cleared when unavailable";
    }
    w.newPdf.multipleChecked = c.multiple && w.newPdf.multipleEnabled;
    w.newPdf.OnMultipleClicked();
    EXPECT_EQ(w.newPdf.prefixEnabled, w.newPdf.multipleChecked);
    w.newPdf.prefixText = c.prefix;
    EXPECT_TRUE(w.OnNext());
    EXPECT_EQ(Data().outputKind, c.kind);
    EXPECT_EQ(Data().filePrefix, c.stored);
  }
}

TEST_F(ScannerWizardTest, TheOcrBoxNeedsTheEngineAndTheRecognisingVariantChecksIt) {
  const struct {
    int preset;
    bool available;
    bool enabled;
    bool checked;
  } cases[] = {{1, true, true, true}, {0, true, true, false}, {1, false, false, false}, {0, false, false, false}};
  for (const auto& c : cases) {
    ScannerWizard& w = Open({KeloTest::FlatbedInfo()}, c.preset, c.available);
    EXPECT_EQ(w.newPdf.ocrEnabled, c.enabled);
    EXPECT_EQ(w.newPdf.ocrChecked, c.checked);
    EXPECT_EQ(w.existingPdf.ocrEnabled, c.enabled);
    EXPECT_EQ(w.existingPdf.ocrChecked, c.checked);
  }
}

TEST_F(ScannerWizardTest, EnterClosesOnlyALastPageWithNextEnabled) {
  ScannerWizard& w = Open({KeloTest::FlatbedInfo()});
  EXPECT_FALSE(w.OnOK()) << "input page";
  w.OnNext();
  EXPECT_FALSE(w.OnOK()) << "output page";
  w.output.checked = Scanner::ScanDlg2ndStep::NewImageId;
  w.OnNext();
  EXPECT_FALSE(w.OnOK()) << "no folder yet";
  w.newImage.SetPath(L"/tmp/x");
  EXPECT_TRUE(w.OnOK());
}

TEST_F(ScannerWizardTest, ARefusedExistingFileKeepsTheWizardOnItsPage) {
  ScannerWizard& w = Open({KeloTest::FlatbedInfo()});
  w.OnNext();
  w.output.checked = Scanner::ScanDlg2ndStep::ExistingFileId;
  w.OnNext();
  chosenPdf = std::filesystem::path("/nonexistent/folder/file.pdf");
  w.existingPdf.OnBrowse();
  EXPECT_TRUE(w.nextEnabled);
  EXPECT_FALSE(w.OnNext());
  EXPECT_EQ(w.step, ScannerWizard::ExistingPdf);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find(L"file.pdf"), std::wstring::npos);
  w.existingPdf.SetPath(L"");
  EXPECT_EQ(w.existingPdf.shownPath, L"File path");
  EXPECT_FALSE(w.nextEnabled);
}

}  // namespace
}  // namespace scanner_wizard_test
