#pragma once
// Previous page (2313): enabled away from the first page.

#include "main/command/command_ids.h"
#include "main/commands/navigation/navigation_action.h"

namespace Commands {

class GoToPrevPageAction : public NavigationAction {
 public:
  GoToPrevPageAction() : GoToPrevPageAction(CommandId::kGoToPrevPage) {}

  void Execute(const ActionParams&) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    Move(*view);
    view->UpdateCaret();
    SetEnabled(!view->IsAtFirstPage());
    ReportPage(*view);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = GetActiveDocumentView();
    SetEnabled(view && !view->IsAtFirstPage());
  }

 protected:
  explicit GoToPrevPageAction(int self) : NavigationAction(self) {}
  virtual void Move(DocumentViewPort& view) { view.PrevPage(); }
};

}  // namespace Commands
