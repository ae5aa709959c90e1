#pragma once
// Next page (2312): enabled away from the last page.

#include "main/command/command_ids.h"
#include "main/commands/navigation/navigation_action.h"

namespace Commands {

class GoToNextPageAction : public NavigationAction {
 public:
  GoToNextPageAction() : GoToNextPageAction(CommandId::kGoToNextPage) {}

  void Execute(const Command::ActionParams&) override {
    Command::ViewNavigationPort* view = Command::GetActiveView<Command::ViewNavigationPort>();
    if (!view) return;
    Move(*view);
    view->UpdateCaret();
    SetEnabled(!view->IsAtLastPage());
    ReportPage(*view);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewNavigationPort* view = Command::GetActiveView<Command::ViewNavigationPort>();
    SetEnabled(view && !view->IsAtLastPage());
  }

 protected:
  explicit GoToNextPageAction(int self) : NavigationAction(self) {}
  virtual void Move(Command::ViewNavigationPort& view) { view.NextPage(); }
};

}  // namespace Commands
