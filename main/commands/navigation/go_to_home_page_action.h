#pragma once
// First page (1935).

#include "main/command/command_ids.h"
#include "main/commands/navigation/go_to_prev_page_action.h"

class GoToHomePageAction : public GoToPrevPageAction {
 public:
  GoToHomePageAction() : GoToPrevPageAction(CommandId::kGoToHomePage) {}

 protected:
  void Move(DocumentViewPort& view) override { view.GoToPage(1); }
};
