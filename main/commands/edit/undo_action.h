#pragma once
// Undo (57643): the focused field's typing, else the document's last step.

#include "main/command/document_view_port.h"
#include "main/commands/table/command_action.h"

class UndoAction : public CommandAction {
 public:
  UndoAction() { SubscribeTo({57603, 57644, 57637, 57634, 57635, 2412, 2574, 2742, 2743, 2584, 2585}); }

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    view->Undo();
    Refresh(params);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (view) SetEnabled(view->CanUndo());
  }
};
