#pragma once
// Sticky note (2300): the note tool becomes current (pressing it again keeps it); the next click
// on a page places a note. Checked while the view holds it.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class StickerAction : public CommandAction {
 public:
  StickerAction() {
    SubscribeTo(
        {CommandId::kEditMode,       CommandId::kHandMode,     CommandId::kCopyMode,       CommandId::kSnapshot,
         CommandId::kHighlight,      CommandId::kUnderline,    CommandId::kStrikeOut,      CommandId::kLink,
         CommandId::kStamp,          CommandId::kPencil,       CommandId::kHighlightSplit, CommandId::kUnderlineSplit,
         CommandId::kStrikeOutSplit, CommandId::kAddTextField, CommandId::kAddCheckBox,    CommandId::kAddRadioButton,
         CommandId::kAddComboBox,    CommandId::kAddListBox,   CommandId::kAddPushButton,  CommandId::kSignature,
         CommandId::kClipping,       CommandId::kCrop,         CommandId::kSaveFile,       CommandId::kUndo,
         CommandId::kRedo,           CommandId::kRectangle,    CommandId::kEllipse});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    if (!tools) return;
    if (CommentTools::Allowed(CommentTools::kNotes)) tools->SwitchTool(true, Command::Tool::kNote);
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!tools) return;
    SetEnabled(CommentTools::Offered(CommentTools::kNotes) && LoadedDocumentOf(tools));
    SetChecked(tools->GetTool() == Command::Tool::kNote);
  }
};

}  // namespace Commands
