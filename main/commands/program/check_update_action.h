#pragma once
// The check-for-updates command: a manual update check, with its offers and messages. Until the
// program asks for the user's consent, it checks only when automatic updates are allowed.

#include "main/commands/table/command_action.h"

namespace Commands {

class CheckUpdateAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
