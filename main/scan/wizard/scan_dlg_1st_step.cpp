#include "main/scan/wizard/scan_dlg_1st_step.h"

#include <boost/format.hpp>
#include <charconv>
#include <cmath>
#include <cwchar>

#include "common/localization/localization_manager.h"
#include "common/text_conversion.h"
#include "core/text/paper_sizes.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/scan/wizard/create_from_scanner_manager.h"
#include "main/scan/wizard/scan_data.h"

namespace Scanner {

namespace {

constexpr double kScanBytesPerMiB = 1048576.0;
constexpr int kScanUnusedPaperA = 48;
constexpr int kScanUnusedPaperB = 49;
constexpr float kScanMillimetresPerInch = 25.4f;

// The text of an edit as a number; NaN when it holds none.
double ScanEditNumber(const std::wstring& text) {
  const wchar_t* begin = text.c_str();
  wchar_t* end = nullptr;
  const double value = std::wcstod(begin, &end);
  if (end == begin) return std::nan("");
  return value;
}

}  // namespace

std::wstring ScanChoiceList::SelectedText() const {
  if (selected < 0 || selected >= static_cast<int>(entries.size())) return {};
  return entries[static_cast<std::size_t>(selected)];
}

ScanDlg1stStep::ScanDlg1stStep(CreateFromScannerManager& manager, ShowMessage showMessage)
    : manager_(manager), showMessage_(std::move(showMessage)) {}

double ScanDlg1stStep::EstimateMiB(int dpi, double widthInches, double heightInches, int colorMode) {
  const double bytesPerPixel = colorMode == Twain::ScannerInfo::BlackAndWhite ? 0.125 : 3.0;
  return static_cast<double>(dpi) * dpi * widthInches * heightInches * bytesPerPixel / kScanBytesPerMiB;
}

int ScanDlg1stStep::ParseDpi(const std::wstring& entry) {
  const std::size_t d = entry.find(L'D');
  if (d == std::wstring::npos || d == 0) return kFallbackDpi;
  const std::wstring number = entry.substr(0, d - 1);
  wchar_t* end = nullptr;
  const long value = std::wcstol(number.c_str(), &end, 10);
  if (end == number.c_str() || value <= 0) return kFallbackDpi;
  return static_cast<int>(value);
}

std::wstring ScanDlg1stStep::FormatInches(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::wstring(buffer, result.ptr);
}

const Twain::ScannerInfo* ScanDlg1stStep::Selected() const {
  if (scannerList.selected < 0 || scannerList.selected >= static_cast<int>(scanners_.size())) return nullptr;
  return &scanners_[static_cast<std::size_t>(scannerList.selected)];
}

bool ScanDlg1stStep::ResolutionsUsable() const {
  const Twain::ScannerInfo* info = Selected();
  return info && !info->fixedSettings && !info->dpis.empty();
}

bool ScanDlg1stStep::ColorModesUsable() const {
  const Twain::ScannerInfo* info = Selected();
  return info && !info->fixedSettings && !info->colorModes.empty();
}

bool ScanDlg1stStep::PaperSizesUsable() const {
  const Twain::ScannerInfo* info = Selected();
  return info && !info->fixedSettings && info->physicalWidth != 0 && info->physicalHeight != 0 &&
         !info->paperSizes.empty();
}

void ScanDlg1stStep::OnInitDialog() {
  scanners_ = manager_.GetScannerInfoStore();
  scannerList.Clear();
  for (const Twain::ScannerInfo& info : scanners_) scannerList.entries.push_back(Common::Utf8ToWide(info.name));
  morePagesChecked = false;
  if (scanners_.empty()) {
    // Nothing to choose: every list empty and disabled; the wizard keeps Next disabled.
    for (ScanChoiceList* list : {&scannerList, &sidesList, &colorList, &resolutionList, &paperList}) {
      list->Clear();
      list->enabled = false;
    }
    colorModes.clear();
    showInterfaceEnabled = false;
    sizeEnabled = false;
    return;
  }
  scannerList.enabled = true;
  scannerList.selected = 0;
  UpdateShowInterface();
  FillSides();
  FillColorModes();
  FillResolutions();
  FillPaperSizes();
  UpdateSize();
}

void ScanDlg1stStep::OnScannerChanged() {
  if (!Selected()) return;
  UpdateShowInterface();
  FillSides();
  FillColorModes();
  FillPaperSizes();
  FillResolutions();
  UpdateSize();
}

void ScanDlg1stStep::UpdateShowInterface() {
  const Twain::ScannerInfo* info = Selected();
  if (info && info->fixedSettings) {
    showInterfaceChecked = true;
    showInterfaceEnabled = false;
    std::wstring text =
        Dialogs::DialogText(L"IDS_SCAN_DLG_STEP_1_NATIVE_MODE_WARNING",
                            L"The scanner \"%1%\" may fail when its own interface is hidden. The scanner's "
                            L"interface will be shown.");
    boost::wformat format = Common::LocalizationManager::MakeFormat(text);
    format % Common::Utf8ToWide(info->name);
    if (showMessage_) showMessage_(format.str());
  } else {
    showInterfaceChecked = false;
    showInterfaceEnabled = info != nullptr;
  }
}

void ScanDlg1stStep::FillSides() {
  sidesList.Clear();
  const Twain::ScannerInfo* info = Selected();
  sidesList.enabled = info != nullptr;
  if (!info) return;
  sidesList.entries.push_back(Dialogs::DialogText(L"IDC_SCAN_DLG_STEP_1_FRONT_SIDES", L"Front Sides"));
  if (info->duplex) sidesList.entries.push_back(Dialogs::DialogText(L"IDC_SCAN_DLG_STEP_1_BOTH_SIDES", L"Both Sides"));
  sidesList.selected = 0;
}

void ScanDlg1stStep::FillColorModes() {
  colorList.Clear();
  colorModes.clear();
  colorList.enabled = ColorModesUsable();
  if (!colorList.enabled) return;
  const Twain::ScannerInfo& info = *Selected();
  const struct {
    int mode;
    const wchar_t* key;
    const wchar_t* english;
  } modes[] = {{Twain::ScannerInfo::Color, L"IDC_SCAN_DLG_STEP_1_COLOR", L"Color"},
               {Twain::ScannerInfo::Grayscale, L"IDC_SCAN_DLG_STEP_1_GRAYSCALE", L"Grayscale"},
               {Twain::ScannerInfo::BlackAndWhite, L"IDC_SCAN_DLG_STEP_1_BLACK_AND_WITHE", L"Black and White"}};
  for (const auto& mode : modes) {
    if (!info.colorModes.count(mode.mode)) continue;
    colorList.entries.push_back(Dialogs::DialogText(mode.key, mode.english));
    colorModes.push_back(mode.mode);
  }
  colorList.selected = static_cast<int>(colorList.entries.size()) - 1;
}

void ScanDlg1stStep::FillResolutions() {
  resolutionList.Clear();
  resolutionList.enabled = ResolutionsUsable();
  if (!resolutionList.enabled) return;
  const Twain::ScannerInfo& info = *Selected();
  int current = -1, fallback = -1;
  for (int dpi : info.dpis) {  // a set: ascending
    if (info.currentDpi != 0 && dpi == info.currentDpi) current = static_cast<int>(resolutionList.entries.size());
    if (dpi == kFallbackDpi) fallback = static_cast<int>(resolutionList.entries.size());
    resolutionList.entries.push_back(std::to_wstring(dpi) + L" DPI");
  }
  resolutionList.selected = current >= 0 ? current : fallback >= 0 ? fallback : 0;
}

void ScanDlg1stStep::FillPaperSizes() {
  paperList.Clear();
  paperList.enabled = PaperSizesUsable();
  if (!paperList.enabled) return;
  const Twain::ScannerInfo& info = *Selected();
  const float widest = info.physicalWidth * kScanMillimetresPerInch;
  const float tallest = info.physicalHeight * kScanMillimetresPerInch;
  int remembered = -1;
  for (const Core::PaperSize& paper : Core::PaperSizes()) {
    if (paper.id == kScanUnusedPaperA || paper.id == kScanUnusedPaperB) continue;
    if (paper.width > widest || paper.height > tallest) continue;
    if (paper.id == kPreselectedPaper && remembered < 0) remembered = static_cast<int>(paperList.entries.size());
    paperList.entries.push_back(paper.name);
  }
  paperList.entries.push_back(kCustom);
  paperList.selected = remembered >= 0 ? remembered : 0;
  sizeEnabled = false;
}

void ScanDlg1stStep::UpdateSize() {
  if (!Selected() || !PaperSizesUsable() || showInterfaceChecked || paperList.selected < 0) {
    sizeEnabled = false;
    return;
  }
  const std::wstring name = paperList.SelectedText();
  if (name != kCustom) {
    const Core::PaperSize paper = Core::FindPaperSizeByName(name);
    const Core::PaperDimensions inches = Core::GetPaperSize(paper.id, Core::PaperUnit::Inches);
    widthText = FormatInches(inches.width);
    heightText = FormatInches(inches.height);
  }
  sizeEnabled = name == kCustom;
}

void ScanDlg1stStep::OnShowInterfaceClicked() {
  resolutionList.enabled = !showInterfaceChecked && ResolutionsUsable();
  colorList.enabled = !showInterfaceChecked && ColorModesUsable();
  paperList.enabled = !showInterfaceChecked && PaperSizesUsable();
  UpdateSize();
}

void ScanDlg1stStep::OnPaperChanged() { UpdateSize(); }

void ScanDlg1stStep::RangeMessage(const std::wstring& labelKey, const wchar_t* label, double limit) {
  std::wstring name = Dialogs::DialogText(labelKey, label);
  if (!name.empty()) name.pop_back();  // the colon
  boost::wformat format = Common::LocalizationManager::MakeFormat(
      Dialogs::DialogText(L"IDS_SCAN_DLG_STEP_1_VALUE_LIMIT", L"%1% must be between %2% and %3% inches."));
  format % name % FormatInches(static_cast<float>(kMinimumSide)) % FormatInches(static_cast<float>(limit));
  if (showMessage_) showMessage_(format.str());
}

bool ScanDlg1stStep::Validate() {
  ScanData& data = *manager_.GetScanData();
  data.scannerName.clear();
  data.showInterface = false;
  data.pageWidth = 0;
  data.pageHeight = 0;
  data.sides = 0;
  data.colorMode = Twain::ScannerInfo::Color;
  data.dpi = 0;
  data.useFileTransfer = false;
  data.promptMorePages = false;

  const Twain::ScannerInfo* info = Selected();
  if (!info) return false;
  data.scannerName = info->name.substr(0, 259);
  data.showInterface = showInterfaceChecked;
  if (showInterfaceChecked) {
    data.useFileTransfer = info->fileTransfer;
    data.promptMorePages = morePagesChecked;
    return true;
  }
  if (paperList.enabled) {
    const std::wstring name = paperList.SelectedText();
    if (name == kCustom) {
      const double width = ScanEditNumber(widthText);
      const double height = ScanEditNumber(heightText);
      if (!(width >= kMinimumSide && width <= info->physicalWidth)) {
        RangeMessage(L"IDS_SCAN_DLG_STEP_1_WIDTH", L"Width:", info->physicalWidth);
        return false;
      }
      if (!(height >= kMinimumSide && height <= info->physicalHeight)) {
        RangeMessage(L"IDS_SCAN_DLG_STEP_1_HEIGHT", L"Height:", info->physicalHeight);
        return false;
      }
      data.pageWidth = static_cast<float>(width);
      data.pageHeight = static_cast<float>(height);
    } else {
      const Core::PaperDimensions inches =
          Core::GetPaperSize(Core::FindPaperSizeByName(name).id, Core::PaperUnit::Inches);
      data.pageWidth = inches.width;
      data.pageHeight = inches.height;
    }
  }
  data.sides = sidesList.selected == 1 ? 1 : 0;
  if (colorList.selected >= 0 && colorList.selected < static_cast<int>(colorModes.size()))
    data.colorMode = colorModes[static_cast<std::size_t>(colorList.selected)];
  data.dpi = ParseDpi(resolutionList.SelectedText());
  const double width = data.pageWidth != 0 ? data.pageWidth : info->physicalWidth;
  const double height = data.pageHeight != 0 ? data.pageHeight : info->physicalHeight;
  const double estimate = EstimateMiB(data.dpi, width, height, data.colorMode);
  if (estimate > kRefusedMiB) {
    if (showMessage_)
      showMessage_(Dialogs::DialogText(L"IDS_SCAN_DLG_STEP_1_LIMIT_IMAGE_SIZE",
                                       L"Image size is too large. Please reduce the image size"));
    return false;
  }
  data.useFileTransfer = estimate >= kFileTransferMiB && info->fileTransfer;
  data.promptMorePages = morePagesChecked;
  return true;
}

}  // namespace Scanner
