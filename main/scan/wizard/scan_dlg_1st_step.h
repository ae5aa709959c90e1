#pragma once
// The scanner wizard's input page as a plain controller: the installed sources, and for the chosen
// one the sides, colour modes, resolutions and paper sizes it reported, a custom scan area and the
// choice of the source's own interface. Validate checks the input, estimates one uncompressed
// page, refuses one too large and writes the job's settings, with the native or file transfer.
// The view shows the public state and hands back what the user changed.

#include <functional>
#include <string>
#include <vector>

#include "scanbridge/scanner_info.h"

namespace Scanner {

class CreateFromScannerManager;

// A drop-down list: its entries, the selected one (-1 none) and whether it is usable.
struct ScanChoiceList {
  std::vector<std::wstring> entries;
  int selected = -1;
  bool enabled = false;

  std::wstring SelectedText() const;
  void Clear() {
    entries.clear();
    selected = -1;
  }
};

class ScanDlg1stStep {
 public:
  // Control ids of the page.
  enum : int {
    ScannerListId = 10651,
    SidesListId = 10652,
    ColorListId = 10653,
    ResolutionListId = 10654,
    PaperListId = 10655,
    ShowInterfaceId = 10656,
    WidthEditId = 10657,
    HeightEditId = 10658,
    MorePagesId = 10659,
    GroupId = 10660,
    WidthLabelId = 10661,
    HeightLabelId = 10662,
    ScannerLabelId = 10663,
    SidesLabelId = 10664,
    ColorLabelId = 10665,
    ResolutionLabelId = 10666,
    PaperLabelId = 10667,
    WidthInchId = 10677,
    HeightInchId = 10678,
  };

  static constexpr double kMinimumSide = 0.5;  // inches
  static constexpr int kFallbackDpi = 300;
  static constexpr double kRefusedMiB = 350;
  static constexpr double kFileTransferMiB = 100;
  static constexpr int kPreselectedPaper = 9;  // A4
  // The paper list's last entry; a fixed text.
  static constexpr const wchar_t* kCustom = L"Custom";

  // `showMessage` shows a warning with one OK button over the page.
  using ShowMessage = std::function<void(const std::wstring& text)>;
  ScanDlg1stStep(CreateFromScannerManager& manager, ShowMessage showMessage);

  // The page opens: the sources from the manager, then everything for the first.
  void OnInitDialog();
  // After the view changed scannerList.selected.
  void OnScannerChanged();
  // After the view changed showInterfaceChecked.
  void OnShowInterfaceClicked();
  // After the view changed paperList.selected.
  void OnPaperChanged();
  // Writes the job's input settings; false (after a message) keeps the wizard on the page.
  bool Validate();
  bool HasNoScanners() const { return scanners_.empty(); }

  // The size of one uncompressed page in MiB: 3 bytes a pixel, an eighth for black and white.
  static double EstimateMiB(int dpi, double widthInches, double heightInches, int colorMode);
  // The number in front of " DPI", or 300 when there is none.
  static int ParseDpi(const std::wstring& entry);
  // The shortest decimal form of a size in inches ("8.27").
  static std::wstring FormatInches(float value);

  ScanChoiceList scannerList;
  ScanChoiceList sidesList;
  ScanChoiceList colorList;
  std::vector<int> colorModes;  // the mode of each colour entry
  ScanChoiceList resolutionList;
  ScanChoiceList paperList;
  bool showInterfaceChecked = false;
  bool showInterfaceEnabled = false;
  std::wstring widthText;
  std::wstring heightText;
  bool sizeEnabled = false;  // the edits, their labels and the inch signs
  bool morePagesChecked = false;

 private:
  const Twain::ScannerInfo* Selected() const;
  bool ResolutionsUsable() const;
  bool ColorModesUsable() const;
  bool PaperSizesUsable() const;
  void UpdateShowInterface();
  void FillSides();
  void FillColorModes();
  void FillResolutions();
  void FillPaperSizes();
  void UpdateSize();
  void RangeMessage(const std::wstring& labelKey, const wchar_t* label, double limit);

  CreateFromScannerManager& manager_;
  ShowMessage showMessage_;
  std::vector<Twain::ScannerInfo> scanners_;
};

}  // namespace Scanner
