/*
 * Builds and runs an export dialog whose control ids, texts, height and OCR box width come from
 * the concrete dialog, while layout, output choice and confirmation are handled here. OnInitDialog
 * picks the starting target and makes room for the page-range panel. After that the output choice,
 * the path label and the OK button move together: OK is disabled when a specific path is chosen
 * but none is set, and ShowTarget enables it once there is one. ConfirmPagesAndContent holds the
 * checks that must pass before an export.
 */
#include "main/dialogs/convert/conversion_dialog.h"

#include "common/text_conversion.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/mime_defaults.h"

namespace Dialogs {

namespace {

using Platform::Ui::ControlKind;
using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

// The controls in the places of the Word dialog; the space above "Convert Settings" holds the
// page-range panel once the dialog has moved everything down by that group's height.
Platform::Ui::DialogTemplate MakeTemplate(const ConversionDialog::Controls& ids, int height, int ocrWidth) {
  // The width of 219 is repeated in OnInitDialog when the client size is computed, so change both
  // together. The bottom buttons end at 177 + 15 = 192, so a smaller height would cut them off.
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = height;
  layout.controls = {
      {ids.convertGroup, ControlKind::GroupBox, L"Convert Settings", 4, 63, 212, 35},
      {ids.useOcr, ControlKind::CheckBox, L"Use OCR", 8, 74, ocrWidth, 10},
      {ids.outputGroup, ControlKind::GroupBox, L"Output Settings", 5, 98, 211, 77},
      {ids.sameFolder, ControlKind::RadioButton, L"Same folder as original", 8, 113, 185, 10},
      {ids.specificPath, ControlKind::RadioButton, L"Specific file path:", 8, 128, 129, 10},
      {ids.browse, ControlKind::PushButton, L"Browse", 144, 125, 50, 15},
      {ids.pathLabel, ControlKind::Static, L"", 26, 144, 176, 9},
      {ids.openResult, ControlKind::CheckBox, L"Open", 8, 159, 145, 10},
      {Ok, ControlKind::DefaultPushButton, L"OK", 107, 177, 50, 15},
      {Cancel, ControlKind::PushButton, L"Cancel", 166, 177, 50, 15},
  };
  return layout;
}

}  // namespace

ConversionDialog::ConversionDialog(Core::Document& document, int currentPage, const Controls& ids, const Texts& texts,
                                   bool openEnabled, int templateHeight, int ocrWidth, ContentAnalyzer* analyzer,
                                   Platform::Ui::Window* parent)
    : ExportDialog(document, currentPage, MakeTemplate(ids, templateHeight, ocrWidth), PagesRangeDialog::ListHintId,
                   analyzer, parent),
      ids_(ids),
      texts_(texts),
      openEnabled_(openEnabled),
      templateHeight_(templateHeight),
      prompts_(ExportPrompts::Program(this)) {
  // Hidden until initialisation shows them.
  ShowItem(ids_.convertGroup, false);
  ShowItem(ids_.useOcr, false);
}

// Tells whether the desktop has a default application for files with this extension. The extension
// is mapped to a MIME type, and an unknown one answers false at once. The user's default is looked
// up first and the system's only if that fails; the application's id is needed just to make the
// calls.
bool ConversionDialog::DesktopOpens(const std::wstring& extension) {
  const std::string type = Platform::MimeTypeOfExtension(Common::WideToUtf8(extension));
  if (type.empty()) return false;
  std::string desktopId;
  return Platform::ReadUserDefaultApplication(type, desktopId) == Platform::Error::Success ||
         Platform::ReadSystemDefaultApplication(type, desktopId) == Platform::Error::Success;
}

std::wstring ConversionDialog::Caption() const { return DialogShortText(texts_.captionKey, texts_.caption); }

void ConversionDialog::OnInitDialog() {
  ExportDialog::OnInitDialog();
  SetCaption(Caption());
  SetItemText(Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  SetItemText(ids_.sameFolder, DialogText(L"ID_STR_SAME_FOLDER", L"Same folder as original"));
  SetItemText(ids_.specificPath, DialogText(texts_.specificKey, texts_.specific));
  SetItemText(ids_.outputGroup, DialogText(L"ID_OUTPUT_SETTINGS", L"Output Settings"));
  SetItemText(ids_.openResult, DialogText(texts_.openKey, texts_.open));
  SetItemText(ids_.browse, DialogText(L"IDS_BROWSE", L"Browse"));
  // With openEnabled_ false the box is both cleared and disabled, so ConfirmPagesAndContent later
  // reads it as not chosen.
  SetChecked(ids_.openResult, openEnabled_);
  EnableItem(ids_.openResult, openEnabled_);
  // The starting choice follows the target already known, so the dialog never opens on the
  // specific path with an empty one.
  const bool specific = !SpecificTarget().empty();
  SetChecked(ids_.specificPath, specific);
  SetChecked(ids_.sameFolder, !specific);
  SetItemText(ids_.pathLabel, specific ? SpecificTarget() : SameFolderTarget());
  EnableItem(ids_.browse, specific);
  // The OCR option shows; everything moves down by its group's height to make room for the panel.
  SetItemText(ids_.useOcr, DialogText(L"IDS_USE_OCR_FOR_CONVERTER", L"Use OCR"));
  ShowItem(ids_.useOcr, true);
  EnableItem(ids_.useOcr, true);
  SetChecked(ids_.useOcr, true);
  SetItemText(ids_.convertGroup, DialogText(L"ID_CONVERT_SETTINGS", L"Convert Settings"));
  ShowItem(ids_.convertGroup, true);
  // The height is measured from the laid-out control, so it is in pixels like the sizes below. In
  // template units the group spans 63 to 98, so moving everything down by its 35 leaves the top 98
  // units free for the panel.
  const Math::RECT group = ItemRect(ids_.convertGroup);
  const int grow = group.bottom - group.top;
  const Math::RECT client = MapDialogRect({0, 0, 219, templateHeight_});
  SetClientSize(client.right, client.bottom + grow);
  OffsetChildWindows(0, grow);
  UpdateDialogFont();
  // Created after the shift, so that the panel stays at the top instead of moving down with the
  // other controls.
  CreateRangeControl(0, 0, true);
}

// OK is enabled first and disabled again only for a specific path that is still empty. Choosing
// that option without a path turns OK off and Browse on; going back to the same folder reverses
// both.
void ConversionDialog::OnOutputChoice(int id) {
  EnableItem(Ok, true);
  if (id == ids_.sameFolder) {
    SetItemText(ids_.pathLabel, SameFolderTarget());
  } else {
    SetItemText(ids_.pathLabel, SpecificTarget());
    if (IsChecked(ids_.specificPath) && SpecificTarget().empty()) EnableItem(Ok, false);
  }
  EnableItem(ids_.browse, IsChecked(ids_.specificPath));
}

// Refreshes the label after the target has changed. It can enable OK but never disables it; that
// is left to OnOutputChoice.
void ConversionDialog::ShowTarget() {
  SetItemText(ids_.pathLabel, ChosenTarget());
  if (!SpecificTarget().empty()) EnableItem(Ok, true);
}

// The page range is checked first, so an empty one never gets as far as the content check.
// openAfter_ is written only when both pass; a refusal leaves its earlier value.
bool ConversionDialog::ConfirmPagesAndContent() {
  if (!prompts_.AcceptPageRange(Caption(), !GetPageRange().empty())) return false;
  if (!ConfirmContent(IsChecked(ids_.useOcr), texts_.formatName)) return false;
  openAfter_ = IsChecked(ids_.openResult);
  return true;
}

// Cancel is not handled here and reaches the base class with the remaining ids.
bool ConversionDialog::OnCommand(int id) {
  if (id == ids_.sameFolder || id == ids_.specificPath) {
    OnOutputChoice(id);
  } else if (id == ids_.browse) {
    OnBrowse();
  } else if (id == Ok) {
    OnOK();
  } else {
    return ExportDialog::OnCommand(id);
  }
  return true;
}

}  // namespace Dialogs
