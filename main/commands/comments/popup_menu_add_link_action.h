#pragma once
// Add link from the page's context menu (2783): a link in the default box where the menu was
// opened, which becomes the selected object.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_view_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class PopupMenuAddLinkAction : public CommandAction {
 public:
  PopupMenuAddLinkAction() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }

  void Execute(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    if (!view || !LoadedDocumentOf(view) || !CommentTools::Allowed(CommentTools::kLinks)) return;
    view->AddLinkAtLastRightClick();
    view->InvalidateAnnotations();
  }
  void Update(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    SetEnabled(CommentTools::Offered(CommentTools::kLinks) && LoadedDocumentOf(view) && !view->AreCommentsHidden());
  }
};

}  // namespace Commands
