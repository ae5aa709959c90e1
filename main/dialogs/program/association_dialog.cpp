/*
 * Asks whether the program should become the default for PDF files or, if it already is, give that
 * role back. Yes carries out the change, tells the callback to switch the previewers the same way
 * and refreshes the default command; No changes only the remembered tick. OnInitDialog words the
 * question after the current state. DoModal reduces the outcome to OK for Yes and Cancel for the
 * rest.
 */
#include "main/dialogs/program/association_dialog.h"

#include <utility>

#include "common/product_name.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_values.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate AssociationTemplate() {
  Platform::Ui::DialogTemplate layout;
  layout.title = L"Make Default";
  layout.width = 250;
  layout.height = 83;
  layout.controls = {
      {AssociationDialog::kMessage, Platform::Ui::ControlKind::Static, L"", 42, 9, 198, 30},
      {AssociationDialog::kDontShow, Platform::Ui::ControlKind::CheckBox, L"", 40, 45, 200, 10},
      // No is the default: an Enter meant for another window changes nothing of the user's.
      {AssociationDialog::kYes, Platform::Ui::ControlKind::PushButton, L"", 124, 60, 54, 14},
      {AssociationDialog::kNo, Platform::Ui::ControlKind::DefaultPushButton, L"", 186, 60, 54, 14},
  };
  return layout;
}

std::wstring WithProduct(std::wstring text) {
  // Replaces each %1%, however many a translation has. The search resumes where the name was
  // inserted, so the name itself must not contain %1%, or the loop would not end.
  for (std::size_t at = text.find(L"%1%"); at != std::wstring::npos; at = text.find(L"%1%", at))
    text.replace(at, 3, Common::kProductNameW);
  return text;
}

}  // namespace

// The question and the Yes both build their association here, so they speak of the same names and
// the same settings path.
Common::FileAssociation AssociationDialog::Association() {
  return Common::FileAssociation(Common::kProductNameW, Common::kProductNameW, Common::Settings::Keys::SettingsPath);
}

AssociationDialog::AssociationDialog(PreviewerSwitch switchPreviewers, Platform::Ui::Window* parent)
    : SkinDialog(AssociationTemplate(), parent), switchPreviewers_(std::move(switchPreviewers)) {}

int AssociationDialog::DoModal() {
  // The dialog ends with its own button ids, and callers see only OK or Cancel.
  return SkinDialog::DoModal() == kYes ? Platform::Ui::DialogResult::Ok : Platform::Ui::DialogResult::Cancel;
}

void AssociationDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogShortText(L"2329", L"Make Default"));
  SetItemText(kYes, DialogText(L"IDS_YES", L"Yes"));
  SetItemText(kNo, DialogText(L"303", L"No"));
  SetItemText(kDontShow, DialogText(L"IDS_NOT_SHOW_MESSAGE_AGAIN", L"Don’t show this message again"));
  SetItemText(kMessage,
              Association().IsCurrentHandler()
                  ? WithProduct(DialogText(L"IDS_ASK_UNDO_DEFAULT",
                                           L"%1% is your default application for viewing PDF files. Would you like to "
                                           L"remove this association and restore the previous one?"))
                  : WithProduct(DialogText(L"IDS_ASK_SET_DEFAULT",
                                           L"Would you like to set %1% as your default application for viewing PDF "
                                           L"files?")));
  // The question takes two lines in the box the template gives it.
  SetItemWrapped(kMessage);
  // Ticked unless the prompt was asked for again: a No is remembered unless the user clears it.
  SetChecked(kDontShow, Common::Settings::ReadAssociationDialogBoxTicked());
  UpdateDialogFont();
}

// The box says "don't show" and the setting says "show", hence the negation: a ticked box writes
// false.
void AssociationDialog::StoreBox() { Common::Settings::WriteShowAssociationDialog(!IsChecked(kDontShow)); }

void AssociationDialog::OnYes() {
  const Common::FileAssociation association = Association();
  Common::Aidwarden::PreviewerSwitcherContext request;
  // Read before the change, because the change itself can alter the answer, and the previewers
  // below must follow the state the user decided on.
  const bool giveBack = association.IsCurrentHandler();
  if (giveBack) {
    association.RestorePrevious();
  } else {
    association.MakeDefault();
  }
  // All three previewers go the same way: on when the program becomes the default, off when it
  // gives the role back.
  request.mozillaPreviewer = request.internetExplorerPreviewer = request.outlookPreviewer = !giveBack;
  // The callback may be empty, and calling an empty std::function throws.
  if (switchPreviewers_) switchPreviewers_(request);
  Command::ActionRegistry::Refresh(CommandId::kDefault);
  StoreBox();
  EndDialog(kYes);
}

bool AssociationDialog::OnCommand(int id) {
  switch (id) {
    // A click on the box is stored at once, so it counts even if the dialog is then closed by
    // Cancel.
    case kDontShow: StoreBox(); return true;
    case kYes: OnYes(); return true;
    case kNo:
      StoreBox();
      EndDialog(kNo);
      return true;
    // Ends like No but does not store the box: a preset tick that the user never confirmed with a
    // button is not remembered.
    case Platform::Ui::DialogResult::Cancel: EndDialog(kNo); return true;
    default: return SkinDialog::OnCommand(id);
  }
}

}  // namespace Dialogs
