#pragma once
// Hand mode (2306): the active view drags its pages; checked while the view holds the hand tool,
// enabled in every layout.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class HandModeAction : public CommandAction {
 public:
  HandModeAction() {
    SubscribeTo({CommandId::kEditMode,
                 CommandId::kCopyMode,
                 CommandId::kSnapshot,
                 CommandId::kSticker,
                 CommandId::kHighlight,
                 CommandId::kLink,
                 CommandId::kStamp,
                 CommandId::kPencil,
                 CommandId::kAddTextField,
                 CommandId::kAddCheckBox,
                 CommandId::kAddRadioButton,
                 CommandId::kAddComboBox,
                 CommandId::kAddListBox,
                 CommandId::kAddPushButton,
                 CommandId::kSignature,
                 CommandId::kClipping,
                 CommandId::kCrop,
                 CommandId::kInsertImage,
                 CommandId::kPaste,
                 CommandId::kSetTabOrder,
                 CommandId::kRectangle,
                 CommandId::kEllipse,
                 CommandId::kShapes,
                 CommandId::kFontFace,
                 CommandId::kTextColor,
                 CommandId::kTextColorButton,
                 CommandId::kTextColorGrid,
                 CommandId::kTextSize,
                 CommandId::kHighlightColorButton,
                 CommandId::kHighlightColorGrid,
                 CommandId::kUnderline,
                 CommandId::kStrikeOut,
                 CommandId::kHighlightSplit,
                 CommandId::kUnderlineSplit,
                 CommandId::kStrikeOutSplit,
                 CommandId::kBold,
                 CommandId::kFontGrow,
                 CommandId::kFontShrink,
                 CommandId::kItalicize,
                 CommandId::kTypeText});
  }

  void Execute(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    if (!view) return;
    view->SetTool(Command::Tool::kHand);
    // Shown checked at once, before its own refresh.
    Check();
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!view) return;
    Enable();
    SetChecked(view->GetTool() == Command::Tool::kHand);
  }
};

}  // namespace Commands
