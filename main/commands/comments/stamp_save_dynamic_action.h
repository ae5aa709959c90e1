#pragma once
// Save as dynamic stamp (2636): the selected dynamic stamp's appearance becomes the one page of a
// document made from the empty template, which the stamps gallery stores under the stamp's name
// among its dynamic stamps. Enabled while a named stamp is selected and comments are shown; only
// a dynamic stamp is saved. A failure leaves the gallery as it was and tells nobody.

#include "main/commands/table/command_action.h"

namespace Commands {

class StampSaveDynamicAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
