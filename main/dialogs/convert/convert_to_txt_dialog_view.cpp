/*
 * Builds the window of the text conversion and moves state between its controls and the
 * controller. A command first reads the controls into the controller, then runs the matching
 * handler, then writes the controller's state back, so the rules for enabling and for the shown
 * path stay out of the window. The base class adds the page-range panel and the content check,
 * which reaches the controller as a callback bound to this window.
 */
#include "main/dialogs/convert/convert_to_txt_dialog_view.h"

#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

// The group boxes and the divider hint have bare numeric ids that OnInitDialog repeats when it
// sets their texts, so a changed id must change in both places. The controls start at y 98, which
// leaves the top of the dialog to the page-range panel.
Platform::Ui::DialogTemplate TxtTemplate() {
  using Platform::Ui::ControlKind;
  using D = ConvertToTxtDialog;
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 270;
  layout.controls = {
      {10607, ControlKind::GroupBox, L"Convert Settings", 3, 98, 211, 70},
      {D::CropCheckId, ControlKind::CheckBox, L"Convert cropped text also", 8, 114, 198, 10},
      {D::DividerCheckId, ControlKind::CheckBox, L"Use page divider:", 8, 126, 123, 17},
      {D::DividerListId, ControlKind::ComboBox, L"", 131, 129, 76, 121},
      {10611, ControlKind::Static, L"You can put your own divider", 132, 143, 75, 15},
      {D::OcrCheckId, ControlKind::CheckBox, L"Use OCR", 8, 146, 92, 10},
      {10601, ControlKind::GroupBox, L"Output Settings", 3, 170, 211, 77},
      {D::SameFolderId, ControlKind::RadioButton, L"Same folder as original", 8, 185, 185, 10},
      {D::SpecificPathId, ControlKind::RadioButton, L"Specific file path:", 8, 200, 129, 10},
      {D::BrowseId, ControlKind::PushButton, L"Browse", 144, 197, 50, 15},
      {D::PathTextId, ControlKind::Static, L"", 26, 216, 176, 9},
      {D::OpenAfterId, ControlKind::CheckBox, L"Open TXT Document", 8, 231, 145, 10},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 107, 250, 50, 15},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 164, 250, 50, 15},
  };
  return layout;
}

}  // namespace

ConvertToTxtDialogView::ConvertToTxtDialogView(Core::Document& document, int currentPage,
                                               ConvertToTxtDialog& controller, ContentAnalyzer* analyzer,
                                               Platform::Ui::Window* parent)
    : ExportDialog(document, currentPage, TxtTemplate(), PagesRangeDialog::ListHintId, analyzer, parent),
      controller_(controller) {
  // A choice made in the notice flows back through the reference: called with false and answered
  // with OCR, the base records true and GetUseOcr hands that on. When the check refuses, `useOcr`
  // keeps its value.
  controller_.confirmContent = [this](bool& useOcr) {
    if (!ConfirmContent(useOcr, L"Text")) return false;
    useOcr = GetUseOcr();
    return true;
  };
}

// The callback holds this window's address while the controller is only referenced and is still
// read for results after the window closes, so the link must be cut here.
ConvertToTxtDialogView::~ConvertToTxtDialogView() { controller_.confirmContent = nullptr; }

void ConvertToTxtDialogView::OnInitDialog() {
  using D = ConvertToTxtDialog;
  ExportDialog::OnInitDialog();
  SetCaption(DialogShortText(L"IDS_CONVERT_TO_TXT", L"Convert to Text Document"));
  SetItemText(10607, DialogText(L"ID_CONVERT_SETTINGS", L"Convert Settings"));
  SetItemText(D::CropCheckId, DialogText(L"IDC_CONV_TO_TXT_CROP_CHECK", L"Convert cropped text also"));
  SetItemText(D::DividerCheckId, DialogText(L"IDC_CONV_TO_TXT_DIVIDER_CHECK", L"Use page divider:"));
  SetItemText(10611, DialogText(L"IDC_CONV_TO_TXT_DIVIDER_COMMENT", L"You can put your own divider"));
  SetItemText(D::OcrCheckId, DialogText(L"IDS_USE_OCR_FOR_CONVERTER", L"Use OCR"));
  SetItemText(10601, DialogText(L"ID_OUTPUT_SETTINGS", L"Output Settings"));
  SetItemText(D::SameFolderId, DialogText(L"ID_STR_SAME_FOLDER", L"Same folder as original"));
  SetItemText(D::SpecificPathId, DialogText(L"IDS_SPECIFIC_FILE_PATH", L"Specific file path:"));
  SetItemText(D::BrowseId, DialogText(L"IDS_BROWSE", L"Browse"));
  SetItemText(D::OpenAfterId, DialogText(L"IDC_CONV_TO_TXT_OPEN_AFTER", L"Open TXT Document"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  // The names go in before Show, which then sets the list's edit text from the controller.
  SetItemStrings(D::DividerListId, controller_.DividerNames());
  Show();
  UpdateDialogFont();
  CreateRangeControl(0, 0, true);
}

// The radio buttons are not read: the output choice reaches the controller through OnOutputRadio
// alone.
void ConvertToTxtDialogView::Read() {
  using D = ConvertToTxtDialog;
  controller_.pages = GetPageRange();
  controller_.cropChecked = IsChecked(D::CropCheckId);
  controller_.dividerChecked = IsChecked(D::DividerCheckId);
  controller_.dividerText = ItemText(D::DividerListId);
  controller_.ocrChecked = IsChecked(D::OcrCheckId);
  controller_.openAfterChecked = IsChecked(D::OpenAfterId);
}

void ConvertToTxtDialogView::Show() {
  using D = ConvertToTxtDialog;
  SetChecked(D::CropCheckId, controller_.cropChecked);
  SetChecked(D::DividerCheckId, controller_.dividerChecked);
  EnableItem(D::DividerListId, controller_.dividerListEnabled);
  SetItemText(D::DividerListId, controller_.dividerText);
  SetChecked(D::OcrCheckId, controller_.ocrChecked);
  SetChecked(D::SameFolderId, controller_.sameFolderChecked);
  // Both radios follow from one flag, so exactly one is set.
  SetChecked(D::SpecificPathId, !controller_.sameFolderChecked);
  EnableItem(D::BrowseId, controller_.browseEnabled);
  SetItemText(D::PathTextId, controller_.ShownPath());
  SetChecked(D::OpenAfterId, controller_.openAfterChecked);
  EnableItem(Platform::Ui::DialogResult::Ok, controller_.okEnabled);
}

bool ConvertToTxtDialogView::OnCommand(int id) {
  using D = ConvertToTxtDialog;
  // Reading first keeps the Show below from writing stale values over the user's input: a divider
  // typed just before a click on Browse is taken here and written back afterwards.
  Read();
  switch (id) {
    case D::DividerCheckId: controller_.OnUseDividerClicked(); break;
    case D::SameFolderId:
    case D::SpecificPathId: controller_.OnOutputRadio(id); break;
    case D::BrowseId: controller_.OnBrowse(); break;
    case Platform::Ui::DialogResult::Ok:
      if (controller_.OnOK()) EndDialog(id);
      break;
    // Boxes without a case of their own, such as the OCR box, have already been read at this
    // point; the base handles the rest and Show is skipped.
    default: return ExportDialog::OnCommand(id);
  }
  Show();
  return true;
}

}  // namespace Dialogs
