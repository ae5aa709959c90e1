#pragma once
// Combine (2374): the combine dialog; a completed combine opens as a new temporary document titled
// "Combine Result" with its running number, so that saving it asks where. Open documents combined
// from a copy of their unsaved state drop their views' selection afterwards. Enabled with a main
// frame once the program's port is installed.

#include "main/commands/table/command_action.h"

namespace Commands {

class CombineAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
