#pragma once
// Select all (2690, Ctrl+A): a form field being filled selects its own text; with the caret in a
// text block, that block's text; otherwise the text of every page, the hand tool giving way to the
// select-text tool. Other tools select nothing. Always offered.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/tool.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class SelectAllText : public CommandAction {
 public:
  SelectAllText() {
    SubscribeTo({CommandId::kFontFace, CommandId::kTextColor, CommandId::kTextColorButton, CommandId::kTextColorGrid,
                 CommandId::kBold, CommandId::kItalicize, CommandId::kFontGrow, CommandId::kFontShrink,
                 CommandId::kLink, CommandId::kCopy, CommandId::kHandMode, CommandId::kEditMode});
  }

  void Execute(const Command::ActionParams&) override {
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    Command::ViewTextPort* text = Command::GetActiveView<Command::ViewTextPort>();
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    Command::DocumentPort* document = Command::GetActiveDocument();
    if (!pages || !text || !tools || !document || !document->IsLoaded()) return;
    if (text->SelectFieldText()) return;
    const int tool = tools->GetTool();
    if ((tool == Command::Tool::kSelectText || tool == Command::Tool::kEdit) && text->IsCaretPlaced()) {
      text->SelectCaretBlockText();
      pages->UpdateCaret();
      return;
    }
    if (tool == Command::Tool::kHand)
      tools->SetTool(Command::Tool::kSelectText);
    else if (tool != Command::Tool::kSelectText && tool != Command::Tool::kEdit)
      return;
    text->SelectText(0, pages->GetPageCount() - 1, false);
    pages->InvalidateAnnotations();
    pages->Invalidate();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(true); }
};

}  // namespace Commands
