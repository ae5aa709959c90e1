#pragma once
// First page (1935).

#include "main/command/command_ids.h"
#include "main/commands/navigation/go_to_prev_page_action.h"

namespace Commands {

class GoToHomePageAction : public GoToPrevPageAction {
 public:
  GoToHomePageAction() : GoToPrevPageAction(CommandId::kGoToHomePage) {}

 protected:
  void Move(Command::ViewNavigationPort& view) override { view.GoToPage(1); }
};

}  // namespace Commands
