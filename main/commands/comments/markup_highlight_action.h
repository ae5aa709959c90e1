#pragma once
// The text markup commands: highlight (2336-2338, 2796), underline (2766-2768, 2797) and
// strike-out (2769-2771, 2799). With text selected they mark it at once in the view's colour of
// their kind; otherwise their tool becomes current and the user marks text by dragging. A colour
// picked in the command's selector becomes the colour of the kind first. Checked while the view
// holds their tool; disabled with comments hidden, in the flipper and without markup permission.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/settings/view_modes.h"
#include "main/command/view_comments_port.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class MarkupHighlightActon : public CommandAction {
 public:
  MarkupHighlightActon() {
    SubscribeTo({CommandId::kFontFace,
                 CommandId::kTextColor,
                 CommandId::kTextColorButton,
                 CommandId::kTextColorGrid,
                 CommandId::kTextSize,
                 CommandId::kBold,
                 CommandId::kItalicize,
                 CommandId::kFontGrow,
                 CommandId::kFontShrink,
                 CommandId::kTypeText,
                 CommandId::kEditMode,
                 CommandId::kHandMode,
                 CommandId::kCopyMode,
                 CommandId::kSnapshot,
                 CommandId::kSticker,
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
                 CommandId::kHighlight,
                 CommandId::kHighlightColorButton,
                 CommandId::kHighlightColorGrid,
                 CommandId::kUnderline,
                 CommandId::kStrikeOut,
                 CommandId::kHighlightSplit,
                 CommandId::kUnderlineSplit,
                 CommandId::kStrikeOutSplit,
                 CommandId::kRectangle,
                 CommandId::kEllipse,
                 CommandId::kLine,
                 CommandId::kSaveFile,
                 CommandId::kUndo,
                 CommandId::kRedo});
  }
  virtual int GetMarkupKind() const = 0;
  virtual int GetTool() const = 0;

  void Execute(const Command::ActionParams& params) override {
    Command::ViewCommentsPort* comments = Command::GetActiveView<Command::ViewCommentsPort>();
    Command::ViewTextPort* text = Command::GetActiveView<Command::ViewTextPort>();
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    if (!comments || !text || !tools) return;
    if (!CommentTools::Allowed(CommentTools::kTextMarkup)) {
      Refresh(params);
      return;
    }
    comments->FinishPencil();
    if (const auto* color = Command::AsParams<unsigned long>(params))
      comments->SetMarkupColor(static_cast<std::uint32_t>(color->value) & 0x00FFFFFFu, GetMarkupKind());
    if (!LoadedDocumentOf(tools)) return;
    if (text->HasTextSelection()) {
      if (comments->HasColontitles()) return;
      comments->ApplyTextMarkup(GetMarkupKind());
      Uncheck();
    } else {
      tools->SwitchTool(true, GetTool());
      Check();
    }
    Refresh(params);
  }

  void Update(const Command::ActionParams&) override {
    Command::ViewCommentsPort* comments = ActiveViewOrDisable<Command::ViewCommentsPort>();
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    Command::ViewZoomPort* zoom = ActiveViewOrDisable<Command::ViewZoomPort>();
    if (!comments || !tools || !zoom) return;
    if (!LoadedDocumentOf(tools) || comments->HasColontitles()) {
      Disable();
      return;
    }
    SetEnabled(!comments->AreCommentsHidden() && CommentTools::Offered(CommentTools::kTextMarkup) &&
               zoom->GetLayout() != PageManager::kFlipper);
    SetChecked(tools->GetTool() == GetTool());
  }
};

class HighlightAction : public MarkupHighlightActon {
 public:
  int GetMarkupKind() const override { return 1; }
  int GetTool() const override { return 5; }
};

class MarkupHighlightUnderlineAction : public MarkupHighlightActon {
 public:
  int GetMarkupKind() const override { return 2; }
  int GetTool() const override { return 6; }
};

class MarkupHighlightStrikeOutAction : public MarkupHighlightActon {
 public:
  int GetMarkupKind() const override { return 4; }
  int GetTool() const override { return 7; }
};

}  // namespace Commands
