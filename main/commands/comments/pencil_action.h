#pragma once
// Pencil (2388, 2755, 2756): toggles the free-hand ink tool; leaving it commits the strokes still
// pending. A colour picked in the command's selector becomes the pencil's and starts drawing.
// Checked while the view holds it.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_view_port.h"
#include "main/command/tool.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class PencilAction : public CommandAction {
 public:
  PencilAction() {
    SubscribeTo({CommandId::kEditMode,       CommandId::kHandMode,       CommandId::kCopyMode,
                 CommandId::kSnapshot,       CommandId::kSticker,        CommandId::kHighlight,
                 CommandId::kUnderline,      CommandId::kStrikeOut,      CommandId::kLink,
                 CommandId::kStamp,          CommandId::kHighlightSplit, CommandId::kUnderlineSplit,
                 CommandId::kStrikeOutSplit, CommandId::kAddTextField,   CommandId::kAddCheckBox,
                 CommandId::kAddRadioButton, CommandId::kAddComboBox,    CommandId::kAddListBox,
                 CommandId::kAddPushButton,  CommandId::kSignature,      CommandId::kClipping,
                 CommandId::kCrop,           CommandId::kPencil,         CommandId::kPencilColorButton,
                 CommandId::kSaveFile,       CommandId::kUndo,           CommandId::kRedo,
                 CommandId::kRectangle,      CommandId::kEllipse,        CommandId::kPencilColorGrid});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    if (!view) return;
    if (CommentTools::Allowed(CommentTools::kInk)) {
      if (const auto* color = Command::AsParams<unsigned long>(params)) {
        view->SetPencilColor(static_cast<std::uint32_t>(color->value));
        if (view->GetTool() != Command::Tool::kPencil) view->SwitchTool(true, Command::Tool::kPencil);
      } else if (view->GetTool() == Command::Tool::kPencil) {
        view->SwitchTool(false, Command::Tool::kPencil);
        view->FinishPencil();
      } else {
        view->SwitchTool(true, Command::Tool::kPencil);
      }
      view->Invalidate();
    }
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    SetEnabled(CommentTools::Offered(CommentTools::kInk) && LoadedDocumentOf(view));
    SetChecked(view->GetTool() == Command::Tool::kPencil);
  }
};

}  // namespace Commands
