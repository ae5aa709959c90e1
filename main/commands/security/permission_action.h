#pragma once
// Security Settings (2410): the permissions dialog of the active document, once the user has shown
// owner rights.

#include "main/commands/table/command_action.h"

namespace Commands {

class PermissionAction : public CommandAction {
 public:
  PermissionAction();

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
