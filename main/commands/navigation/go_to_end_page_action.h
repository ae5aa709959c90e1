#pragma once
// Last page (1936).

#include "main/command/command_ids.h"
#include "main/commands/navigation/go_to_next_page_action.h"

namespace Commands {

class GoToEndPageAction : public GoToNextPageAction {
 public:
  GoToEndPageAction() : GoToNextPageAction(CommandId::kGoToEndPage) {}

 protected:
  void Move(Command::ViewNavigationPort& view) override { view.GoToPage(view.GetPageCount()); }
};

}  // namespace Commands
