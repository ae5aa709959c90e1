#pragma once
// Set Tab Order (2614): asks whether the user sets the order by hand; Yes makes the tab-order tool
// current (the fields are then clicked in the wanted order), No orders every shown page's fields
// by their places on the page, one undoable step per page. Enabled while the shown pages hold
// fields; checked while the tab-order tool is current.

#include "main/commands/table/command_action.h"

namespace Commands {

class SetTabOrderAction : public CommandAction {
 public:
  SetTabOrderAction();

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
