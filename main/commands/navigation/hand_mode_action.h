#pragma once
// Hand mode (2306): the active view drags its pages; checked while the view holds the hand tool,
// enabled in every layout.

#include "main/command/actions/frame_accessors.h"
#include "main/command/document_view_port.h"
#include "main/commands/table/command_action.h"

class HandModeAction : public CommandAction {
 public:
  static constexpr int kTool = 0;

  HandModeAction() {
    SubscribeTo({2308, 2307, 2411, 2300, 2336,  2378, 2417, 2388, 2566,  2560, 2561, 2562, 2563, 2564,
                 2366, 2572, 2586, 2380, 57637, 2614, 2382, 2383, 11454, 2331, 2333, 2334, 2335, 2332,
                 2337, 2338, 2766, 2769, 2796,  2797, 2799, 2339, 2599,  2600, 2340, 2765});
  }

  void Execute(const ActionParams&) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    view->SetTool(kTool);
    // Shown checked at once, before its own refresh.
    Check();
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    Enable();
    SetChecked(view->GetTool() == kTool);
  }
};
