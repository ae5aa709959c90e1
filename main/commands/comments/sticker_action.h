#pragma once
// Sticky note (2300): the note tool becomes current (pressing it again keeps it); the next click
// on a page places a note. Checked while the view holds it.

#include "main/command/actions/frame_accessors.h"
#include "main/command/document_view_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

class StickerAction : public CommandAction {
 public:
  static constexpr int kTool = 4;

  StickerAction() {
    SubscribeTo({2308, 2306, 2307, 2411, 2336, 2766, 2769, 2378, 2417,  2388,  2796,  2797, 2799, 2566,
                 2560, 2561, 2562, 2563, 2564, 2366, 2572, 2586, 57603, 57643, 57644, 2382, 2383});
  }

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    if (CommentTools::Allowed(CommentTools::kNotes)) view->SwitchTool(true, kTool);
    Refresh(params);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    SetEnabled(CommentTools::Offered(CommentTools::kNotes) && LoadedDocumentOf(view));
    SetChecked(view->GetTool() == kTool);
  }
};
