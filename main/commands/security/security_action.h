#pragma once
// Change Password (2365): the open-password dialog of the active document, once the user has
// shown owner rights. Offered while changing the document is.

#include "main/commands/table/command_action.h"

namespace Commands {

class SecurityAction : public CommandAction {
 public:
  SecurityAction();

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
