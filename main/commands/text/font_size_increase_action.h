#pragma once
// Grow (2599) and shrink (2600) the font of the selected text one rung of the size ladder:
// below 10 by 1, 10 to 12 or 9, up to 72 by 2, 72 to 82 or 70, above by 10, never below 1.
// Offered with the edit tool while text is selected or a multi-selection holds objects.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_view_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class FontSizeIncreaseAction : public CommandAction {
 public:
  static constexpr unsigned kChangeFonts = Command::Permission::kChangeFonts;

  void Execute(const Command::ActionParams& params) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    if (!view) return;
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    if (!permissions || !permissions->IsAllowed(kChangeFonts, true)) return;
    // The view lays its pages out again after the step.
    ApplyStep(*view);
    view->UpdateCaret();
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    SetEnabled(permissions && permissions->IsOffered(kChangeFonts) && view->GetTool() == Command::Tool::kEdit &&
               (view->HasTextSelection() || view->HasMultiSelection()));
  }
  virtual void ApplyStep(Command::DocumentViewPort& view) = 0;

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
  void ApplyStep(Command::DocumentViewPort& view) override { view.ChangeFontSize(true); }
};

class FontShrinkAction : public FontSizeIncreaseAction {
 public:
  FontShrinkAction() : FontSizeIncreaseAction(CommandId::kFontGrow) {}
  void ApplyStep(Command::DocumentViewPort& view) override { view.ChangeFontSize(false); }
};

}  // namespace Commands
