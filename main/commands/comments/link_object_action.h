#pragma once
// Link around the selection (2414): the selected text, image or group of objects gets a link
// over its bounds, which becomes the selected object. Enabled while such a selection is shown
// and comments are not hidden.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/view_comments_port.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class LinkObjectAction : public CommandAction {
 public:
  LinkObjectAction() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }

  void Execute(const Command::ActionParams&) override {
    Command::ViewCommentsPort* comments = Command::GetActiveView<Command::ViewCommentsPort>();
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    if (!comments || !pages || !CommentTools::Allowed(CommentTools::kLinks)) return;
    if (!comments->LinkSelection()) pages->Invalidate();
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewCommentsPort* comments = ActiveViewOrDisable<Command::ViewCommentsPort>();
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!comments || !tools) return;
    SetEnabled(LoadedActiveDocument() && !comments->AreCommentsHidden() && comments->CanLinkSelection());
  }
};

}  // namespace Commands
