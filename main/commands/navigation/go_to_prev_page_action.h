#pragma once
// Previous page (2313): enabled away from the first page.

#include "main/command/command_ids.h"
#include "main/commands/navigation/navigation_action.h"

namespace Commands {

class GoToPrevPageAction : public NavigationAction {
 public:
  GoToPrevPageAction() : GoToPrevPageAction(CommandId::kGoToPrevPage) {}

  void Execute(const Command::ActionParams&) override {
    Command::ViewNavigationPort* view = Command::GetActiveView<Command::ViewNavigationPort>();
    if (!view) return;
    Move(*view);
    view->UpdateCaret();
    SetEnabled(!view->IsAtFirstPage());
    ReportPage(*view);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewNavigationPort* view = Command::GetActiveView<Command::ViewNavigationPort>();
    SetEnabled(view && !view->IsAtFirstPage());
  }

 protected:
  explicit GoToPrevPageAction(int self) : NavigationAction(self) {}
  virtual void Move(Command::ViewNavigationPort& view) { view.PrevPage(); }
};

}  // namespace Commands
