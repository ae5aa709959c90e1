#pragma once
// Pencil (2388, 2755, 2756): toggles the free-hand ink tool; leaving it commits the strokes still
// pending. A colour picked in the command's selector becomes the pencil's and starts drawing.
// Checked while the view holds it.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/document_view_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

class PencilAction : public CommandAction {
 public:
  static constexpr int kTool = 11;

  PencilAction() {
    SubscribeTo({2308, 2306, 2307, 2411, 2300, 2336, 2766, 2769, 2378, 2417,  2796,  2797,  2799, 2566, 2560,
                 2561, 2562, 2563, 2564, 2366, 2572, 2586, 2388, 2755, 57603, 57643, 57644, 2382, 2383, 2756});
  }

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    if (CommentTools::Allowed(CommentTools::kInk)) {
      if (const auto* color = AsParams<unsigned long>(params)) {
        view->SetPencilColor(static_cast<std::uint32_t>(color->value));
        if (view->GetTool() != kTool) view->SwitchTool(true, kTool);
      } else if (view->GetTool() == kTool) {
        view->SwitchTool(false, kTool);
        view->FinishPencil();
      } else {
        view->SwitchTool(true, kTool);
      }
      view->Invalidate();
    }
    Refresh(params);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    SetEnabled(CommentTools::Offered(CommentTools::kInk) && LoadedDocumentOf(view));
    SetChecked(view->GetTool() == kTool);
  }
};
