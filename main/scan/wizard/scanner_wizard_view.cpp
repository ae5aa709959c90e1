#include "main/scan/wizard/scanner_wizard_view.h"

#include <initializer_list>

#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/dialog_canvas.h"

namespace Scanner {

namespace {

using Platform::Ui::ControlKind;
using Wizard1 = ScanDlg1stStep;
using Wizard2 = ScanDlg2ndStep;
using WizardNewPdf = ScanDlg3rdStepNewPDF;
using WizardExisting = ScanDlg3rdStepExistPDF;
using WizardImage = ScanDlg3rdStepNewImage;

constexpr std::uint32_t kScanBannerColor = 0x2B579A;
constexpr std::uint32_t kScanBannerText = 0xFFFFFF;
constexpr int kScanBannerUnits = 91;

// The controls of each page, in the order of the steps.
const std::initializer_list<int> kScanPageControls[] = {
    {Wizard1::GroupId, Wizard1::ScannerLabelId, Wizard1::ScannerListId, Wizard1::ShowInterfaceId, Wizard1::SidesLabelId,
     Wizard1::SidesListId, Wizard1::ColorLabelId, Wizard1::ColorListId, Wizard1::ResolutionLabelId,
     Wizard1::ResolutionListId, Wizard1::PaperLabelId, Wizard1::PaperListId, Wizard1::WidthLabelId,
     Wizard1::WidthEditId, Wizard1::WidthInchId, Wizard1::HeightLabelId, Wizard1::HeightEditId, Wizard1::HeightInchId,
     Wizard1::MorePagesId},
    {Wizard2::GroupId, Wizard2::NewDocumentId, Wizard2::ExistingFileId, Wizard2::NewImageId},
    {WizardNewPdf::GroupId, WizardNewPdf::MultipleFilesId, WizardNewPdf::PrefixLabelId, WizardNewPdf::PrefixEditId,
     WizardNewPdf::OptimizeId, WizardNewPdf::OcrId},
    {WizardExisting::GroupId, WizardExisting::PathId, WizardExisting::BrowseId, WizardExisting::OpenAfterId,
     WizardExisting::OptimizeId, WizardExisting::OcrId},
    {WizardImage::GroupId, WizardImage::PrefixLabelId, WizardImage::PrefixEditId, WizardImage::PathId,
     WizardImage::BrowseId, WizardImage::OpenAfterId},
};

Platform::Ui::DialogTemplate ScannerWizardTemplate() {
  Platform::Ui::DialogTemplate layout;
  layout.width = 325;
  layout.height = 163;
  layout.controls = {
      // Input.
      {Wizard1::GroupId, ControlKind::GroupBox, L"Input Settings", 95, 2, 226, 140},
      {Wizard1::ScannerLabelId, ControlKind::Static, L"Scanner:", 101, 15, 62, 8},
      {Wizard1::ScannerListId, ControlKind::DropDownList, L"", 165, 13, 150, 100},
      {Wizard1::ShowInterfaceId, ControlKind::CheckBox, L"Show native scanner's interface", 101, 29, 214, 10},
      {Wizard1::SidesLabelId, ControlKind::Static, L"Sides:", 101, 44, 62, 8},
      {Wizard1::SidesListId, ControlKind::DropDownList, L"", 165, 42, 150, 60},
      {Wizard1::ColorLabelId, ControlKind::Static, L"Color Mode:", 101, 59, 62, 8},
      {Wizard1::ColorListId, ControlKind::DropDownList, L"", 165, 57, 150, 60},
      {Wizard1::ResolutionLabelId, ControlKind::Static, L"Resolution:", 101, 74, 62, 8},
      {Wizard1::ResolutionListId, ControlKind::DropDownList, L"", 165, 72, 150, 100},
      {Wizard1::PaperLabelId, ControlKind::Static, L"Paper Size:", 101, 89, 62, 8},
      {Wizard1::PaperListId, ControlKind::DropDownList, L"", 165, 87, 150, 100},
      {Wizard1::WidthLabelId, ControlKind::Static, L"Width:", 101, 105, 34, 8},
      {Wizard1::WidthEditId, ControlKind::Edit, L"", 137, 103, 40, 12},
      {Wizard1::WidthInchId, ControlKind::Static, L"\"", 179, 105, 6, 8},
      {Wizard1::HeightLabelId, ControlKind::Static, L"Height:", 199, 105, 34, 8},
      {Wizard1::HeightEditId, ControlKind::Edit, L"", 235, 103, 40, 12},
      {Wizard1::HeightInchId, ControlKind::Static, L"\"", 277, 105, 6, 8},
      {Wizard1::MorePagesId, ControlKind::CheckBox, L"Prompt for scanning more pages", 101, 123, 214, 10},
      // Output.
      {Wizard2::GroupId, ControlKind::GroupBox, L"Output Settings", 95, 2, 226, 140},
      {Wizard2::NewDocumentId, ControlKind::RadioButton, L"New PDF Document", 105, 20, 200, 10},
      {Wizard2::ExistingFileId, ControlKind::RadioButton, L"Append to existing file", 105, 36, 200, 10},
      {Wizard2::NewImageId, ControlKind::RadioButton, L"New image", 105, 52, 200, 10},
      // New PDF.
      {WizardNewPdf::GroupId, ControlKind::GroupBox, L"New PDF Document", 95, 2, 226, 140},
      {WizardNewPdf::MultipleFilesId, ControlKind::CheckBox, L"Multiple files", 105, 20, 200, 10},
      {WizardNewPdf::PrefixLabelId, ControlKind::Static, L"File Name Prefix:", 115, 37, 70, 8},
      {WizardNewPdf::PrefixEditId, ControlKind::Edit, L"", 188, 35, 120, 12},
      {WizardNewPdf::OptimizeId, ControlKind::CheckBox, L"Optimize", 105, 55, 200, 10},
      {WizardNewPdf::OcrId, ControlKind::CheckBox, L"Make searchable (Run OCR)", 105, 70, 200, 10},
      // Existing PDF.
      {WizardExisting::GroupId, ControlKind::GroupBox, L"Append to existing file", 95, 2, 226, 140},
      {WizardExisting::PathId, ControlKind::Static, L"File path", 105, 18, 206, 20},
      {WizardExisting::BrowseId, ControlKind::PushButton, L"Browse", 261, 40, 50, 14},
      {WizardExisting::OpenAfterId, ControlKind::CheckBox, L"Open after scanning", 105, 62, 200, 10},
      {WizardExisting::OptimizeId, ControlKind::CheckBox, L"Optimize", 105, 77, 200, 10},
      {WizardExisting::OcrId, ControlKind::CheckBox, L"Make searchable (Run OCR)", 105, 92, 200, 10},
      // New image.
      {WizardImage::GroupId, ControlKind::GroupBox, L"New image", 95, 2, 226, 140},
      {WizardImage::PrefixLabelId, ControlKind::Static, L"File Name Prefix:", 105, 20, 70, 8},
      {WizardImage::PrefixEditId, ControlKind::Edit, L"", 178, 18, 133, 12},
      {WizardImage::PathId, ControlKind::Static, L"Folder path", 105, 37, 206, 20},
      {WizardImage::BrowseId, ControlKind::PushButton, L"Browse", 261, 59, 50, 14},
      {WizardImage::OpenAfterId, ControlKind::CheckBox, L"Open after scanning", 105, 80, 200, 10},
      // The wizard's buttons.
      {ScannerWizard::BackId, ControlKind::PushButton, L"Back", 161, 146, 50, 14},
      {ScannerWizard::NextId, ControlKind::PushButton, L"Next", 215, 146, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 270, 146, 50, 14},
  };
  return layout;
}

}  // namespace

ScannerWizardView::ScannerWizardView(ScannerWizard& wizard, Platform::Ui::Window* parent)
    : Dialogs::SkinDialog(ScannerWizardTemplate(), parent), wizard_(wizard) {}

void ScannerWizardView::OnInitDialog() {
  Dialogs::SkinDialog::OnInitDialog();
  SetCaption(Dialogs::DialogShortText(L"2687", L"From Scanner"));
  const struct {
    int id;
    const wchar_t* key;
    const wchar_t* english;
  } texts[] = {
      {Wizard1::GroupId, L"ID_INPUT_SETTINGS", L"Input Settings"},
      {Wizard1::ScannerLabelId, L"IDS_SCAN_DLG_STEP_1_SCANNER", L"Scanner:"},
      {Wizard1::ShowInterfaceId, L"IDC_SCAN_DLG_STEP_1_SHOW_INTERFACE", L"Show native scanner's interface"},
      {Wizard1::SidesLabelId, L"IDS_SCAN_DLG_STEP_1_SIDES", L"Sides:"},
      {Wizard1::ColorLabelId, L"IDS_SCAN_DLG_STEP_1_COLOR_MODE", L"Color Mode:"},
      {Wizard1::ResolutionLabelId, L"IDS_SCAN_DLG_STEP_1_RESOLUTION", L"Resolution:"},
      {Wizard1::PaperLabelId, L"IDS_SCAN_DLG_STEP_1_PAPER_SIZE", L"Paper Size:"},
      {Wizard1::WidthLabelId, L"IDS_SCAN_DLG_STEP_1_WIDTH", L"Width:"},
      {Wizard1::HeightLabelId, L"IDS_SCAN_DLG_STEP_1_HEIGHT", L"Height:"},
      {Wizard1::MorePagesId, L"IDC_SCAN_DLG_STEP_1_MORE_PAGES", L"Prompt for scanning more pages"},
      {Wizard2::GroupId, L"ID_OUTPUT_SETTINGS", L"Output Settings"},
      {Wizard2::NewDocumentId, L"IDS_SCANNER_DLG_NEW_DOC", L"New PDF Document"},
      {Wizard2::ExistingFileId, L"IDS_SCANNER_DLG_EXISTING_FILE", L"Append to existing file"},
      {Wizard2::NewImageId, L"IDS_SCANNER_DLG_NEW_IMAGE", L"New image"},
      {WizardNewPdf::GroupId, L"IDS_SCANNER_DLG_NEW_DOC", L"New PDF Document"},
      {WizardNewPdf::MultipleFilesId, L"IDC_SCAN_DLG_STEP_3_NEW_PDF_MULTIPLE_FILES", L"Multiple files"},
      {WizardNewPdf::PrefixLabelId, L"IDS_SCANNER_DLG_PREFIX_NAME", L"File Name Prefix:"},
      {WizardNewPdf::OptimizeId, L"IDS_SCANNER_DLG_OPTIMIZE", L"Optimize"},
      {WizardNewPdf::OcrId, L"IDS_SCANNER_DLG_OCR", L"Make searchable (Run OCR)"},
      {WizardExisting::GroupId, L"IDS_SCANNER_DLG_EXISTING_FILE", L"Append to existing file"},
      {WizardExisting::BrowseId, L"IDS_BROWSE", L"Browse"},
      {WizardExisting::OpenAfterId, L"IDS_SCANNER_DLG_OPEN_AFTER", L"Open after scanning"},
      {WizardExisting::OptimizeId, L"IDS_SCANNER_DLG_OPTIMIZE", L"Optimize"},
      {WizardExisting::OcrId, L"IDS_SCANNER_DLG_OCR", L"Make searchable (Run OCR)"},
      {WizardImage::GroupId, L"IDS_SCANNER_DLG_NEW_IMAGE", L"New image"},
      {WizardImage::PrefixLabelId, L"IDS_SCANNER_DLG_PREFIX_NAME", L"File Name Prefix:"},
      {WizardImage::BrowseId, L"IDS_BROWSE", L"Browse"},
      {WizardImage::OpenAfterId, L"IDS_SCANNER_DLG_OPEN_AFTER", L"Open after scanning"},
      {ScannerWizard::BackId, L"IDS_BACK", L"Back"},
      {Platform::Ui::DialogResult::Cancel, L"IDS_CANCEL", L"Cancel"},
  };
  for (const auto& text : texts) SetItemText(text.id, Dialogs::DialogText(text.key, text.english));
  wizard_.OnInitDialog();
  Show();
  UpdateDialogFont();
}

void ScannerWizardView::PaintBackground(Platform::Ui::DialogCanvas& canvas) {
  Dialogs::SkinDialog::PaintBackground(canvas);
  const Math::RECT banner = MapDialogRect({0, 0, kScanBannerUnits, 163});
  canvas.Fill(banner, kScanBannerColor);
  canvas.DrawText(banner.left + 10, banner.top + 14, Dialogs::DialogShortText(L"2687", L"From Scanner"),
                  kScanBannerText);
}

void ScannerWizardView::Read() {
  ScannerWizard& w = wizard_;
  switch (w.step) {
    case ScannerWizard::Input:
      w.input.scannerList.selected = SelectedItem(Wizard1::ScannerListId);
      w.input.showInterfaceChecked = IsChecked(Wizard1::ShowInterfaceId);
      w.input.sidesList.selected = SelectedItem(Wizard1::SidesListId);
      w.input.colorList.selected = SelectedItem(Wizard1::ColorListId);
      w.input.resolutionList.selected = SelectedItem(Wizard1::ResolutionListId);
      w.input.paperList.selected = SelectedItem(Wizard1::PaperListId);
      w.input.widthText = ItemText(Wizard1::WidthEditId);
      w.input.heightText = ItemText(Wizard1::HeightEditId);
      w.input.morePagesChecked = IsChecked(Wizard1::MorePagesId);
      break;
    case ScannerWizard::Output:
      for (int id : {Wizard2::NewDocumentId, Wizard2::ExistingFileId, Wizard2::NewImageId})
        if (IsChecked(id)) w.output.checked = id;
      break;
    case ScannerWizard::NewPdf:
      w.newPdf.multipleChecked = IsChecked(WizardNewPdf::MultipleFilesId);
      w.newPdf.prefixText = ItemText(WizardNewPdf::PrefixEditId);
      w.newPdf.optimizeChecked = IsChecked(WizardNewPdf::OptimizeId);
      w.newPdf.ocrChecked = IsChecked(WizardNewPdf::OcrId);
      break;
    case ScannerWizard::ExistingPdf:
      w.existingPdf.openAfterChecked = IsChecked(WizardExisting::OpenAfterId);
      w.existingPdf.optimizeChecked = IsChecked(WizardExisting::OptimizeId);
      w.existingPdf.ocrChecked = IsChecked(WizardExisting::OcrId);
      break;
    case ScannerWizard::NewImage:
      w.newImage.prefixText = ItemText(WizardImage::PrefixEditId);
      w.newImage.openAfterChecked = IsChecked(WizardImage::OpenAfterId);
      break;
    default: break;
  }
}

void ScannerWizardView::Show() {
  ScannerWizard& w = wizard_;
  for (int step = 0; step < 5; ++step)
    for (int id : kScanPageControls[step]) ShowItem(id, step == w.step);
  const auto list = [this](int id, const ScanChoiceList& choices) {
    SetItemStrings(id, choices.entries);
    if (choices.selected >= 0) SelectItem(id, choices.selected);
    EnableItem(id, choices.enabled);
  };
  const ScanDlg1stStep& input = w.input;
  list(Wizard1::ScannerListId, input.scannerList);
  list(Wizard1::SidesListId, input.sidesList);
  list(Wizard1::ColorListId, input.colorList);
  list(Wizard1::ResolutionListId, input.resolutionList);
  list(Wizard1::PaperListId, input.paperList);
  SetChecked(Wizard1::ShowInterfaceId, input.showInterfaceChecked);
  EnableItem(Wizard1::ShowInterfaceId, input.showInterfaceEnabled);
  SetItemText(Wizard1::WidthEditId, input.widthText);
  SetItemText(Wizard1::HeightEditId, input.heightText);
  for (int id : {Wizard1::WidthLabelId, Wizard1::WidthEditId, Wizard1::WidthInchId, Wizard1::HeightLabelId,
                 Wizard1::HeightEditId, Wizard1::HeightInchId})
    EnableItem(id, input.sizeEnabled);
  SetChecked(Wizard1::MorePagesId, input.morePagesChecked);

  for (int id : {Wizard2::NewDocumentId, Wizard2::ExistingFileId, Wizard2::NewImageId})
    SetChecked(id, w.output.checked == id);

  SetChecked(WizardNewPdf::MultipleFilesId, w.newPdf.multipleChecked);
  EnableItem(WizardNewPdf::MultipleFilesId, w.newPdf.multipleEnabled);
  SetItemText(WizardNewPdf::PrefixEditId, w.newPdf.prefixText);
  EnableItem(WizardNewPdf::PrefixEditId, w.newPdf.prefixEnabled);
  EnableItem(WizardNewPdf::PrefixLabelId, w.newPdf.prefixEnabled);
  SetChecked(WizardNewPdf::OptimizeId, w.newPdf.optimizeChecked);
  SetChecked(WizardNewPdf::OcrId, w.newPdf.ocrChecked);
  EnableItem(WizardNewPdf::OcrId, w.newPdf.ocrEnabled);

  SetItemText(WizardExisting::PathId, w.existingPdf.shownPath);
  SetChecked(WizardExisting::OpenAfterId, w.existingPdf.openAfterChecked);
  SetChecked(WizardExisting::OptimizeId, w.existingPdf.optimizeChecked);
  SetChecked(WizardExisting::OcrId, w.existingPdf.ocrChecked);
  EnableItem(WizardExisting::OcrId, w.existingPdf.ocrEnabled);

  SetItemText(WizardImage::PrefixEditId, w.newImage.prefixText);
  SetItemText(WizardImage::PathId, w.newImage.shownPath);
  SetChecked(WizardImage::OpenAfterId, w.newImage.openAfterChecked);

  ShowItem(ScannerWizard::BackId, w.backShown);
  SetItemText(ScannerWizard::NextId, w.nextText);
  EnableItem(ScannerWizard::NextId, w.nextEnabled);
}

bool ScannerWizardView::OnCommand(int id) {
  Read();
  bool end = false;
  switch (id) {
    case Wizard1::ScannerListId: wizard_.input.OnScannerChanged(); break;
    case Wizard1::ShowInterfaceId: wizard_.input.OnShowInterfaceClicked(); break;
    case Wizard1::PaperListId: wizard_.input.OnPaperChanged(); break;
    case WizardNewPdf::MultipleFilesId: wizard_.newPdf.OnMultipleClicked(); break;
    case WizardExisting::BrowseId: wizard_.existingPdf.OnBrowse(); break;
    case WizardImage::BrowseId: wizard_.newImage.OnBrowse(); break;
    case ScannerWizard::BackId: wizard_.OnBack(); break;
    case ScannerWizard::NextId: end = wizard_.OnNext(); break;
    case Platform::Ui::DialogResult::Ok:
      // Enter: never on the first two pages; on a last page only as Next would, so that the
      // page's settings are written and checked before the scan starts.
      end = wizard_.OnOK() && wizard_.OnNext();
      break;
    case Platform::Ui::DialogResult::Cancel: EndDialog(id); return true;
    default: return Dialogs::SkinDialog::OnCommand(id);
  }
  if (end) {
    EndDialog(Platform::Ui::DialogResult::Ok);
    return true;
  }
  Show();
  return true;
}

}  // namespace Scanner
