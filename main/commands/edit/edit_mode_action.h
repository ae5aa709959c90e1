#pragma once
// Edit mode (2308): the active view's edit tool selects and changes the objects on its pages.
// Checked while the view holds it; disabled in the flipper and while a text search runs.

#include "main/command/actions/frame_accessors.h"
#include "main/command/document_view_port.h"
#include "main/command/settings/view_modes.h"
#include "main/commands/table/command_action.h"

class EditModeAction : public CommandAction {
 public:
  static constexpr int kTool = 3;

  EditModeAction() {
    SubscribeTo({2306, 2307, 2411, 2300, 2336, 2378, 2417, 2388,  2566, 2560, 2561, 2562, 2563, 2564,
                 2777, 2776, 2778, 2366, 2572, 2586, 2380, 57637, 2614, 2382, 2383, 2331, 2333, 2334,
                 2335, 2332, 2337, 2338, 2766, 2769, 2339, 2599,  2600, 2340, 2765, 2796, 2797, 2799});
  }

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    view->SetTool(kTool);
    Refresh(params);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    if (view->IsSearching()) {
      Disable();
      return;
    }
    SetEnabled(view->GetLayout() != PageManager::kFlipper);
    SetChecked(view->GetTool() == kTool);
  }
};
