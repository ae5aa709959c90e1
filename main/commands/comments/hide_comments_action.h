#pragma once
// Hide comments (2577): hides every comment of the active view, or shows them again. Hiding clears
// the properties pane and drops a selected comment's frame. Checked while comments are hidden;
// disabled while the view edits the tab order.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_controller_port.h"
#include "main/command/document_view_port.h"
#include "main/command/tool.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class HideCommentsAction : public CommandAction {
 public:
  HideCommentsAction() {
    SubscribeTo({CommandId::kSticker, CommandId::kHighlight, CommandId::kUnderline, CommandId::kStrikeOut,
                 CommandId::kLink, CommandId::kStamp, CommandId::kPencil, CommandId::kAddTextField,
                 CommandId::kAddCheckBox, CommandId::kAddRadioButton, CommandId::kAddComboBox, CommandId::kAddListBox,
                 CommandId::kAddPushButton, CommandId::kSetTabOrder, CommandId::kRectangle, CommandId::kEllipse});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    if (!view) return;
    if (view->AreCommentsHidden()) {
      view->SetCommentsHidden(false);
    } else {
      if (Command::DocumentControllerPort* controller = view->GetDocumentController())
        controller->ClearPropertiesView();
      view->SetCommentsHidden(true);
    }
    view->InvalidateAnnotations();
    view->Invalidate();
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    SetEnabled(view->GetTool() != Command::Tool::kTabOrder);
    SetChecked(view->AreCommentsHidden());
  }
};

}  // namespace Commands
