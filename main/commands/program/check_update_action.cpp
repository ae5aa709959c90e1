#include "main/commands/program/check_update_action.h"

#include "main/commands/program/update_checker.h"
#include "main/dialogs/program/check_for_update_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Commands {

// While automatic checks are not allowed the user is asked first; Continue checks (and, with the
// box ticked, allows the checks from then on), Cancel checks nothing.
void CheckUpdateAction::Execute(const Command::ActionParams&) {
  if (Dialogs::CheckForUpdateDialog::Ask(Dialogs::SkinDialog::MainWindow())) UpdateChecker::RunManualCheck();
}

void CheckUpdateAction::Update(const Command::ActionParams&) { SetEnabled(true); }

}  // namespace Commands
