#pragma once
// Redo (57644): the focused field's typing, else the document's next step.

#include "main/command/document_view_port.h"
#include "main/commands/table/command_action.h"

class RedoAction : public CommandAction {
 public:
  RedoAction() { SubscribeTo({57603, 57643, 57637, 57634, 57635, 2412, 2574, 2742, 2743, 2584, 2585}); }

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    view->Redo();
    Refresh(params);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (view) SetEnabled(view->CanRedo());
  }
};
