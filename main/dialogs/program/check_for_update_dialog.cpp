#include "main/dialogs/program/check_for_update_dialog.h"

#include <exception>

#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "common/settings/settings_values.h"
#include "main/command/actions/action_registry.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

namespace Result = Platform::Ui::DialogResult;
using Update = CheckForUpdateDialog;

Platform::Ui::DialogTemplate UpdateTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 223;
  layout.height = 119;
  layout.controls = {
      {Update::kPrompt, ControlKind::Static, L"", 49, 17, 163, 20},
      {Result::Ok, ControlKind::DefaultPushButton, L"", 108, 41, 50, 14},
      {Result::Cancel, ControlKind::PushButton, L"", 163, 41, 50, 14},
      {0, ControlKind::GroupBox, L"", 7, 61, 207, 51},
      {Update::kAllowAutomatic, ControlKind::CheckBox, L"", 16, 74, 182, 10},
      {Update::kExplanation, ControlKind::Static, L"", 27, 89, 185, 18},
  };
  return layout;
}

}  // namespace

CheckForUpdateDialog::CheckForUpdateDialog(Platform::Ui::Window* parent) : SkinDialog(UpdateTemplate(), parent) {}

bool CheckForUpdateDialog::Ask(Platform::Ui::Window* parent) {
  if (Common::Settings::ReadAllowAutomaticUpdates()) return true;
  CheckForUpdateDialog dialog(parent);
  return dialog.DoModal() == Result::Ok;
}

void CheckForUpdateDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogShortText(L"2363", L"Check for Updates"));
  SetItemText(kPrompt, DialogText(L"IDS_CLICK_CONTINUE", L"Click Continue to check for updates online"));
  SetItemText(Result::Ok, DialogText(L"IDS_CONTINUE", L"Continue"));
  SetItemText(Result::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  SetItemText(kAllowAutomatic, DialogShortText(L"9907", L"Allow Automatic Updates"));
  const std::wstring explanation = DialogText(
      L"IDS_BY_CHECKING_THIS_BOX", L"By checking this box, you allow %1% to automatically check for future updates");
  try {
    SetItemText(kExplanation, (Common::LocalizationManager::MakeFormat(explanation) % Common::kProductNameW).str());
  } catch (const std::exception&) {
    // A translation with a broken placeholder is shown as it is.
    SetItemText(kExplanation, explanation);
  }
  // The texts break into the lines their boxes have room for instead of running past them.
  SetItemWrapped(kPrompt);
  SetItemWrapped(kExplanation);
  // The box starts clear whatever is stored: the user chooses anew.
  SetChecked(kAllowAutomatic, false);
  UpdateDialogFont();
}

bool CheckForUpdateDialog::OnCommand(int id) {
  if (id != Result::Ok) return SkinDialog::OnCommand(id);
  // A store that cannot be written does not stop the check.
  try {
    Common::Settings::WriteAllowAutomaticUpdates(IsChecked(kAllowAutomatic));
  } catch (const std::exception&) {}
  Command::ActionRegistry::Refresh(CommandId::kAllowAutomaticUpdate);
  EndDialog(Result::Ok);
  return true;
}

}  // namespace Dialogs
