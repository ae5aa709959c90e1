#pragma once
// Edit mode (2308): the active view's edit tool selects and changes the objects on its pages.
// Checked while the view holds it; disabled in the flipper and while a text search runs.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/settings/view_modes.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class EditModeAction : public CommandAction {
 public:
  EditModeAction() {
    SubscribeTo({CommandId::kHandMode,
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
                 CommandId::kAddSubmitButton,
                 CommandId::kAddEmailButton,
                 CommandId::kAddPrintButton,
                 CommandId::kSignature,
                 CommandId::kClipping,
                 CommandId::kCrop,
                 CommandId::kInsertImage,
                 CommandId::kPaste,
                 CommandId::kSetTabOrder,
                 CommandId::kRectangle,
                 CommandId::kEllipse,
                 CommandId::kFontFace,
                 CommandId::kTextColor,
                 CommandId::kTextColorButton,
                 CommandId::kTextColorGrid,
                 CommandId::kTextSize,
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

  void Execute(const Command::ActionParams& params) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    if (!view) return;
    view->SetTool(Command::Tool::kEdit);
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = ActiveViewOrDisable<Command::ViewToolsPort>();
    Command::ViewZoomPort* zoom = ActiveViewOrDisable<Command::ViewZoomPort>();
    if (!view || !zoom) return;
    if (view->IsSearching()) {
      Disable();
      return;
    }
    SetEnabled(zoom->GetLayout() != PageManager::kFlipper);
    SetChecked(view->GetTool() == Command::Tool::kEdit);
  }
};

}  // namespace Commands
