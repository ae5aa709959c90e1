#pragma once
// Select Text (2307): the active view's select-text tool, whose drag selects page text to copy.
// Checked while the view holds it, disabled in the flipper layout.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/settings/view_modes.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CopyModeAction : public CommandAction {
 public:
  CopyModeAction() {
    SubscribeTo({CommandId::kEditMode,
                 CommandId::kHandMode,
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
                 CommandId::kSetTabOrder,
                 CommandId::kRectangle,
                 CommandId::kEllipse,
                 CommandId::kShapes,
                 CommandId::kFontFace,
                 CommandId::kTextSize,
                 CommandId::kTextColor,
                 CommandId::kTextColorButton,
                 CommandId::kTextColorGrid,
                 CommandId::kHighlightColorButton,
                 CommandId::kHighlightColorGrid,
                 CommandId::kUnderline,
                 CommandId::kStrikeOut,
                 CommandId::kBold,
                 CommandId::kFontGrow,
                 CommandId::kFontShrink,
                 CommandId::kItalicize,
                 CommandId::kTypeText,
                 CommandId::kHighlightSplit,
                 CommandId::kUnderlineSplit,
                 CommandId::kStrikeOutSplit});
  }

  void Execute(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    if (!view) return;
    view->SetTool(Command::Tool::kSelectText);
    // Shown checked at once, before its own refresh.
    Check();
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = ActiveViewOrDisable<Command::ViewToolsPort>();
    Command::ViewZoomPort* zoom = ActiveViewOrDisable<Command::ViewZoomPort>();
    if (!view || !zoom) return;
    SetEnabled(zoom->GetLayout() != PageManager::kFlipper);
    SetChecked(view->GetTool() == Command::Tool::kSelectText);
  }
};

}  // namespace Commands
