#pragma once
// Grow (2599) and shrink (2600) the font of the selected text one rung of the size ladder:
// below 10 by 1, 10 to 12 or 9, up to 72 by 2, 72 to 82 or 70, above by 10, never below 1.
// Offered with the edit tool while text is selected or a multi-selection holds objects.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class FontSizeIncreaseAction : public CommandAction {
 public:
  static constexpr unsigned kChangeFonts = Command::Permission::kChangeFonts;

  void Execute(const Command::ActionParams& params) override {
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    Command::ViewTextPort* text = Command::GetActiveView<Command::ViewTextPort>();
    if (!pages || !text) return;
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    if (!permissions || !permissions->IsAllowed(kChangeFonts, true)) return;
    // The view lays its pages out again after the step.
    ApplyStep(*text);
    pages->UpdateCaret();
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewTextPort* text = ActiveViewOrDisable<Command::ViewTextPort>();
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!text || !tools) return;
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    SetEnabled(permissions && permissions->IsOffered(kChangeFonts) && tools->GetTool() == Command::Tool::kEdit &&
               (text->HasTextSelection() || text->HasMultiSelection()));
  }
  virtual void ApplyStep(Command::ViewTextPort& text) = 0;

 protected:
  explicit FontSizeIncreaseAction(int other) {
    SubscribeTo({CommandId::kFontFace, CommandId::kBold, CommandId::kItalicize, CommandId::kTextColor,
                 CommandId::kTextColorButton, CommandId::kTextColorGrid, CommandId::kTextSize, CommandId::kTypeText,
                 CommandId::kHighlight, CommandId::kHighlightColorButton, CommandId::kHighlightColorGrid,
                 CommandId::kUnderline, CommandId::kStrikeOut, CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo,
                 other});
  }
};

class FontGrowAction : public FontSizeIncreaseAction {
 public:
  FontGrowAction() : FontSizeIncreaseAction(CommandId::kFontShrink) {}
  void ApplyStep(Command::ViewTextPort& text) override { text.ChangeFontSize(true); }
};

class FontShrinkAction : public FontSizeIncreaseAction {
 public:
  FontShrinkAction() : FontSizeIncreaseAction(CommandId::kFontGrow) {}
  void ApplyStep(Command::ViewTextPort& text) override { text.ChangeFontSize(false); }
};

}  // namespace Commands
