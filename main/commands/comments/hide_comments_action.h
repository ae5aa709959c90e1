/*
 * Flips the hidden flag kept by the active view and redraws the pages, while Update mirrors that
 * flag as the checked state. The view is the only holder of the state, so the command always
 * starts from what the view reports.
 */
#pragma once
// Hide comments (2577): hides every comment of the active view, or shows them again. Hiding clears
// the properties pane and drops a selected comment's frame. Checked while comments are hidden;
// disabled while the view edits the tab order.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_controller_port.h"
#include "main/command/tool.h"
#include "main/command/view_comments_port.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class HideCommentsAction : public CommandAction {
 public:
  HideCommentsAction() {
    // Update reads the view's current tool, and kSetTabOrder in this list belongs to the tool that
    // disables the command.
    SubscribeTo({CommandId::kSticker, CommandId::kHighlight, CommandId::kUnderline, CommandId::kStrikeOut,
                 CommandId::kLink, CommandId::kStamp, CommandId::kPencil, CommandId::kAddTextField,
                 CommandId::kAddCheckBox, CommandId::kAddRadioButton, CommandId::kAddComboBox, CommandId::kAddListBox,
                 CommandId::kAddPushButton, CommandId::kSetTabOrder, CommandId::kRectangle, CommandId::kEllipse});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewCommentsPort* comments = Command::GetActiveView<Command::ViewCommentsPort>();
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    if (!comments || !pages || !tools) return;
    if (comments->AreCommentsHidden()) {
      comments->SetCommentsHidden(false);
    } else {
      // The properties are cleared before the comments are hidden, and only in this direction.
      // Without a controller that step is skipped and the comments are hidden all the same.
      if (Command::DocumentControllerPort* controller = Command::GetActiveDocumentController())
        controller->ClearPropertiesView();
      comments->SetCommentsHidden(true);
    }
    // Needed on both branches, since the flag has changed either way.
    pages->InvalidateAnnotations();
    pages->Invalidate();
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewCommentsPort* comments = ActiveViewOrDisable<Command::ViewCommentsPort>();
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!comments || !tools) return;
    SetEnabled(tools->GetTool() != Command::Tool::kTabOrder);
    // Set even when the command has just been disabled, so the check mark still tells the truth
    // during tab-order editing.
    SetChecked(comments->AreCommentsHidden());
  }
};

}  // namespace Commands
