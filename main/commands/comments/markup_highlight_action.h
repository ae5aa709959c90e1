#pragma once
// The text markup commands: highlight (2336-2338, 2796), underline (2766-2768, 2797) and
// strike-out (2769-2771, 2799). With text selected they mark it at once in the view's colour of
// their kind; otherwise their tool becomes current and the user marks text by dragging. A colour
// picked in the command's selector becomes the colour of the kind first. Checked while the view
// holds their tool; disabled with comments hidden, in the flipper and without markup permission.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/settings/view_modes.h"
#include "main/command/tool.h"
#include "main/command/view_comments_port.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class MarkupHighlightActon : public ToolModeAction {
 public:
  explicit MarkupHighlightActon(int tool) : ToolModeAction(tool) {}
  virtual int GetMarkupKind() const = 0;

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
    if (!LoadedActiveDocument()) return;
    if (text->HasTextSelection()) {
      if (comments->HasColontitles()) return;
      comments->ApplyTextMarkup(GetMarkupKind());
      Uncheck();
    } else {
      tools->SwitchTool(true, OwnTool());
      Check();
    }
    Refresh(params);
  }

  void Update(const Command::ActionParams&) override {
    Command::ViewCommentsPort* comments = ActiveViewOrDisable<Command::ViewCommentsPort>();
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    Command::ViewZoomPort* zoom = ActiveViewOrDisable<Command::ViewZoomPort>();
    if (!comments || !tools || !zoom) return;
    if (!LoadedActiveDocument() || comments->HasColontitles()) {
      Disable();
      return;
    }
    SetEnabled(!comments->AreCommentsHidden() && CommentTools::Offered(CommentTools::kTextMarkup) &&
               zoom->GetLayout() != PageManager::kFlipper);
    CheckOwnTool(*tools);
  }
};

class HighlightAction : public MarkupHighlightActon {
 public:
  HighlightAction() : MarkupHighlightActon(Command::Tool::kHighlight) {}
  int GetMarkupKind() const override { return 1; }
};

class MarkupHighlightUnderlineAction : public MarkupHighlightActon {
 public:
  MarkupHighlightUnderlineAction() : MarkupHighlightActon(Command::Tool::kUnderline) {}
  int GetMarkupKind() const override { return 2; }
};

class MarkupHighlightStrikeOutAction : public MarkupHighlightActon {
 public:
  MarkupHighlightStrikeOutAction() : MarkupHighlightActon(Command::Tool::kStrikeOut) {}
  int GetMarkupKind() const override { return 4; }
};

}  // namespace Commands
