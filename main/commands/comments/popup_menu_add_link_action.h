/*
 * Asks the active view to add a link at its last right-click position, then invalidates the
 * annotations. The position comes from the view, not from the parameters, so the command depends
 * on a right click having been recorded there first.
 */
#pragma once
// Add link from the page's context menu (2783): a link in the default box where the menu was
// opened, which becomes the selected object.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/view_comments_port.h"
#include "main/command/view_edit_port.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class PopupMenuAddLinkAction : public CommandAction {
 public:
  PopupMenuAddLinkAction() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }

  void Execute(const Command::ActionParams&) override {
    Command::ViewEditPort* edit = Command::GetActiveView<Command::ViewEditPort>();
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    // The permission is tested last, so it is consulted only once the view's ports and a loaded
    // document are known to exist.
    if (!edit || !pages || !tools || !LoadedActiveDocument() || !CommentTools::Allowed(CommentTools::kLinks)) return;
    edit->AddLinkAtLastRightClick();
    pages->InvalidateAnnotations();
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewCommentsPort* comments = ActiveViewOrDisable<Command::ViewCommentsPort>();
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!comments || !tools) return;
    // Hidden comments disable the command, which is why Update fetches the comments port although
    // Execute has no use for it.
    SetEnabled(CommentTools::Offered(CommentTools::kLinks) && LoadedActiveDocument() && !comments->AreCommentsHidden());
  }
};

}  // namespace Commands
