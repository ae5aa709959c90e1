#pragma once
// Opens the calculation-order dialog over the active view's document (2615); the dialog makes a
// new order one undoable step.

#include "main/commands/table/command_action.h"

namespace Commands {

class SetCalculationOrderAction : public CommandAction {
 public:
  SetCalculationOrderAction();

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
