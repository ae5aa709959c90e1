/*
 * Drives the view's ink tool in three ways: a colour parameter sets the colour and makes sure the
 * tool is on, while a run without one toggles it. Update then reads the tool back from the view.
 */
#pragma once
// Pencil (2388, 2755, 2756): toggles the free-hand ink tool; leaving it commits the strokes still
// pending. A colour picked in the command's selector becomes the pencil's and starts drawing.
// Checked while the view holds it.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/tool.h"
#include "main/command/view_comments_port.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class PencilAction : public ToolModeAction {
 public:
  PencilAction() : ToolModeAction(Command::Tool::kPencil) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewCommentsPort* comments = Command::GetActiveView<Command::ViewCommentsPort>();
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    if (!comments || !pages || !tools) return;
    if (CommentTools::Allowed(CommentTools::kInk)) {
      // The parameter's type makes the choice, so a colour never switches the pencil off.
      if (const auto* color = Command::AsParams<unsigned long>(params)) {
        comments->SetPencilColor(static_cast<std::uint32_t>(color->value));
        // With the pencil already current only the colour changes; the tool is not entered a
        // second time.
        if (tools->GetTool() != Command::Tool::kPencil) tools->SwitchTool(true, Command::Tool::kPencil);
      } else if (tools->GetTool() == Command::Tool::kPencil) {
        tools->SwitchTool(false, Command::Tool::kPencil);
        // Called only when the tool is left here, after the switch, so that strokes already drawn
        // are not lost with it.
        comments->FinishPencil();
      } else {
        tools->SwitchTool(true, Command::Tool::kPencil);
      }
      // Shared by the three branches, but skipped when permission is refused.
      pages->Invalidate();
    }
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!tools) return;
    SetEnabled(CommentTools::Offered(CommentTools::kInk) && LoadedActiveDocument());
    CheckOwnTool(*tools);
  }
};

}  // namespace Commands
