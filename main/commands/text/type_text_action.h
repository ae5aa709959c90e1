#pragma once
// Type text (2765): switches the active view between the type-text tool, whose click starts a
// new text block, and the edit tool. Always offered; checked while the tool is current.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/document_view_port.h"
#include "main/commands/table/command_action.h"

class TypeTextAction : public CommandAction {
 public:
  static constexpr int kEditTool = 3, kTypeTextTool = 28;

  TypeTextAction() {
    SubscribeTo({2306, 2307, 2308, 2331, 2333, 2334, 2335, 2339, 2340, 2599, 2600, 2332, 2336, 2337, 2338, 2766, 2769});
  }

  void Execute(const ActionParams&) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    view->SetTool(view->GetTool() == kTypeTextTool ? kEditTool : kTypeTextTool);
    Refresh(EmptyParams);
  }
  void Update(const ActionParams&) override {
    SetEnabled(true);
    DocumentViewPort* view = GetActiveDocumentView();
    SetChecked(view && view->GetTool() == kTypeTextTool);
  }
};
