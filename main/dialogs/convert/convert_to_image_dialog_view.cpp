/*
 * Connects the controls of the image export window with its controller. Each command first copies
 * the user's input into the controller, then runs the matching handler, and then writes the
 * controller's state back to the controls. Commands the controller has no handler for go to the
 * base dialog.
 */
#include "main/dialogs/convert/convert_to_image_dialog_view.h"

#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

// The controls start at 95 units down, below the page-range panel. The group box ends at 95 + 90 =
// 185, the buttons stand at 188 and end at 203 of the height of 208, so a new row needs all three
// moved.
Platform::Ui::DialogTemplate ImageTemplate() {
  using Platform::Ui::ControlKind;
  using D = ConvertToImageDialog;
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 208;
  layout.controls = {
      {11051, ControlKind::GroupBox, L"Output Settings", 3, 95, 211, 90},
      {11062, ControlKind::Static, L"Format:", 9, 111, 72, 9},
      {D::FormatListId, ControlKind::DropDownList, L"", 83, 110, 123, 64},
      {D::SameFolderId, ControlKind::RadioButton, L"Same folder as original", 8, 126, 185, 10},
      {D::SpecificPathId, ControlKind::RadioButton, L"Specific file path:", 8, 141, 129, 10},
      {D::BrowseId, ControlKind::PushButton, L"Browse", 144, 138, 50, 15},
      {D::PathTextId, ControlKind::Static, L"", 26, 157, 176, 9},
      {D::OpenFolderId, ControlKind::CheckBox, L"Open folder with image files", 8, 171, 186, 10},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 107, 188, 50, 15},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 164, 188, 50, 15},
  };
  return layout;
}

}  // namespace

// The controller is held by reference and must outlive the window; the caller reads the results
// from it.
ConvertToImageDialogView::ConvertToImageDialogView(Core::Document& document, int currentPage,
                                                   ConvertToImageDialog& controller, Platform::Ui::Window* parent)
    : ExportDialog(document, currentPage, ImageTemplate(), PagesRangeDialog::ListHintId, nullptr, parent),
      controller_(controller) {}

void ConvertToImageDialogView::OnInitDialog() {
  using D = ConvertToImageDialog;
  ExportDialog::OnInitDialog();
  SetCaption(DialogShortText(L"IDS_CONVERT_TO_IMAGE", L"Convert to Image"));
  // 11051 and 11062 have no named constants; the numbers must match those in ImageTemplate.
  SetItemText(11051, DialogText(L"ID_OUTPUT_SETTINGS", L"Output Settings"));
  SetItemText(11062, DialogText(L"IDS_CONV_TO_IMAGE_FORMAT", L"Format:"));
  SetItemText(D::SameFolderId, DialogText(L"ID_STR_SAME_FOLDER", L"Same folder as original"));
  SetItemText(D::SpecificPathId, DialogText(L"IDS_SPECIFIC_FILE_PATH", L"Specific file path:"));
  SetItemText(D::BrowseId, DialogText(L"IDS_BROWSE", L"Browse"));
  SetItemText(D::OpenFolderId, DialogText(L"IDC_CONV_TO_IMAGE_OPEN_FOLDER", L"Open folder with image files"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  // The list needs its strings before Show selects an entry in it. They come from the controller's
  // own names, so the selected position is also the index OnOK uses.
  SetItemStrings(D::FormatListId, D::ImageFormatNames());
  Show();
  UpdateDialogFont();
  CreateRangeControl(0, 0, true);
}

// Takes over just what the user changes directly in the controls. The output choice is missing
// here because the controller gets it from the id of the clicked button.
void ConvertToImageDialogView::Read() {
  using D = ConvertToImageDialog;
  controller_.pages = GetPageRange();
  controller_.formatIndex = SelectedItem(D::FormatListId);
  controller_.openFolderChecked = IsChecked(D::OpenFolderId);
}

// Both radio buttons are set from one flag, so exactly one of them is checked.
void ConvertToImageDialogView::Show() {
  using D = ConvertToImageDialog;
  SelectItem(D::FormatListId, controller_.formatIndex);
  SetChecked(D::SameFolderId, controller_.sameFolderChecked);
  SetChecked(D::SpecificPathId, !controller_.sameFolderChecked);
  EnableItem(D::BrowseId, controller_.browseEnabled);
  SetItemText(D::PathTextId, controller_.ShownPath());
  SetChecked(D::OpenFolderId, controller_.openFolderChecked);
  EnableItem(Platform::Ui::DialogResult::Ok, controller_.okEnabled);
}

bool ConvertToImageDialogView::OnCommand(int id) {
  using D = ConvertToImageDialog;
  // Must come before the handler and Show: otherwise OnOK would work with old pages, and Show
  // would put the old format back over the user's new selection.
  Read();
  switch (id) {
    case D::SameFolderId:
    case D::SpecificPathId: controller_.OnOutputRadio(id); break;
    case D::BrowseId: controller_.OnBrowse(); break;
    case Platform::Ui::DialogResult::Ok:
      // A refused OK leaves the window open, and Show below then refreshes it.
      if (controller_.OnOK()) EndDialog(id);
      break;
    // Cancel and the controls of the base dialog end up here; the controller's state has not
    // changed beyond Read, so Show is not needed.
    default: return ExportDialog::OnCommand(id);
  }
  Show();
  return true;
}

}  // namespace Dialogs
