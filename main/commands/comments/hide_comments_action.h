#pragma once
// Hide comments (2577): hides every comment of the active view, or shows them again. Hiding clears
// the properties pane and drops a selected comment's frame. Checked while comments are hidden;
// disabled while the view edits the tab order.

#include "main/command/actions/frame_accessors.h"
#include "main/command/document_controller_port.h"
#include "main/command/document_view_port.h"
#include "main/commands/table/command_action.h"

class HideCommentsAction : public CommandAction {
 public:
  static constexpr int kTabOrderTool = 22;

  HideCommentsAction() {
    SubscribeTo({2300, 2336, 2766, 2769, 2378, 2417, 2388, 2566, 2560, 2561, 2562, 2563, 2564, 2614, 2382, 2383});
  }

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    if (view->AreCommentsHidden()) {
      view->SetCommentsHidden(false);
    } else {
      if (DocumentControllerPort* controller = view->GetDocumentController()) controller->ClearPropertiesView();
      view->SetCommentsHidden(true);
    }
    view->InvalidateAnnotations();
    view->Invalidate();
    Refresh(params);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    SetEnabled(view->GetTool() != kTabOrderTool);
    SetChecked(view->AreCommentsHidden());
  }
};
