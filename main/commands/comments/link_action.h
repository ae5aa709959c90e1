/*
 * Switches the active view's link tool on or off and lets Update derive the enabled and checked
 * states from the document and that tool. No state is kept here: each run asks the view which tool
 * it holds.
 */
#pragma once
// Link (2378): toggles the link tool; the next band drawn on a page becomes a link. Checked while
// the view holds it.

#include "main/command/actions/frame_accessors.h"
#include "main/command/tool.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class LinkAction : public ToolModeAction {
 public:
  LinkAction() : ToolModeAction(Command::Tool::kLink) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    if (!pages || !tools) return;
    if (CommentTools::Allowed(CommentTools::kLinks)) {
      // The first argument says whether to enter or leave the tool. With kLink current it is false
      // and the tool is left; with another tool current it is true.
      tools->SwitchTool(tools->GetTool() != Command::Tool::kLink, Command::Tool::kLink);
      pages->Invalidate();
    }
    // Also runs after a refused permission, when the tool has not changed.
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!tools) return;
    SetEnabled(CommentTools::Offered(CommentTools::kLinks) && LoadedActiveDocument());
    CheckOwnTool(*tools);
  }
};

}  // namespace Commands
