#pragma once
// Sticky note (2300): the note tool becomes current (pressing it again keeps it); the next click
// on a page places a note. Checked while the view holds it.

#include "main/command/actions/frame_accessors.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class StickerAction : public ToolModeAction {
 public:
  StickerAction() : ToolModeAction(Command::Tool::kNote) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    if (!tools) return;
    if (CommentTools::Allowed(CommentTools::kNotes)) tools->SwitchTool(true, Command::Tool::kNote);
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!tools) return;
    SetEnabled(CommentTools::Offered(CommentTools::kNotes) && LoadedActiveDocument());
    CheckOwnTool(*tools);
  }
};

}  // namespace Commands
