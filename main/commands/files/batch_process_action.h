#pragma once
// Batch convert to PDF (2556): the batch dialog, then its run under the progress dialog, then the
// results opened when asked; with a main frame and not in hidden mode.

#include "main/commands/table/command_action.h"

namespace Commands {

class BatchProcessAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override;
  void Update(const Command::ActionParams&) override;
};

}  // namespace Commands
