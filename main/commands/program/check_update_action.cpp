#include "main/commands/program/check_update_action.h"

#include "main/commands/program/update_checker.h"
#include "updatemanager/update_manager.h"

namespace Commands {

void CheckUpdateAction::Execute(const Command::ActionParams&) {
  if (UpdateManager::IsAutomaticUpdateAllowed()) UpdateChecker::RunManualCheck();
}

void CheckUpdateAction::Update(const Command::ActionParams&) { SetEnabled(true); }

}  // namespace Commands
