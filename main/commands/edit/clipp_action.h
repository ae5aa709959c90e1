#pragma once
// The clipping tool (2572 and 2570): switches between the edit tool and the clipping tool, in which
// the selected image's clips are drawn, moved and deleted. Checked in the clipping tool.

#include "main/commands/images/image_command_rules.h"
#include "main/commands/table/command_action.h"

class ClippAction : public CommandAction {
 public:
  ClippAction() {
    SubscribeTo({2308, 2306, 2307, 2411, 2300, 2336, 2766, 2769,  2378,  2417, 2388, 2566, 2560,
                 2561, 2562, 2563, 2564, 2366, 2586, 2548, 2547,  2546,  2545, 2380, 2375, 2376,
                 2377, 2453, 2401, 2576, 2604, 2601, 2612, 57603, 57604, 2382, 2383});
  }

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view || !ImageCommands::Allowed(ImageCommands::kModifyContents)) return;
    view->SetTool(view->GetTool() == DocumentViewPort::kClippingTool ? ImageCommands::kEditTool
                                                                     : DocumentViewPort::kClippingTool);
    Refresh(params);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    const bool clipping = view->GetTool() == DocumentViewPort::kClippingTool;
    if (view->GetTransformerKind() == 0) {
      Disable();
    } else {
      SetEnabled((ImageCommands::Offered(ImageCommands::kModifyContents) && view->IsTransformerSelected() &&
                  view->GetTransformerKind() == ImageCommands::kImageKind) ||
                 clipping);
    }
    SetChecked(clipping);
  }
};
