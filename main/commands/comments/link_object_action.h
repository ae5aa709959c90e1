#pragma once
// Link around the selection (2414): the selected text, image or group of objects gets a link
// over its bounds, which becomes the selected object. Enabled while such a selection is shown
// and comments are not hidden.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_view_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class LinkObjectAction : public CommandAction {
 public:
  LinkObjectAction() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }

  void Execute(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    if (!view || !CommentTools::Allowed(CommentTools::kLinks)) return;
    if (!view->LinkSelection()) view->Invalidate();
  }
  void Update(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    SetEnabled(LoadedDocumentOf(view) && !view->AreCommentsHidden() && view->CanLinkSelection());
  }
};

}  // namespace Commands
