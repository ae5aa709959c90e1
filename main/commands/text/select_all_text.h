#pragma once
// Select all (2690, Ctrl+A): with the caret in a text block, that block's text; otherwise the text
// of every page, the hand tool giving way to the select-text tool. Other tools select nothing.
// Always offered.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/document_view_port.h"
#include "main/command/tool.h"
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
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    Command::DocumentPort* document = view ? view->GetDocument() : nullptr;
    if (!document || !document->IsLoaded()) return;
    const int tool = view->GetTool();
    if ((tool == Command::Tool::kSelectText || tool == Command::Tool::kEdit) && view->IsCaretPlaced()) {
      view->SelectCaretBlockText();
      view->UpdateCaret();
      return;
    }
    if (tool == Command::Tool::kHand)
      view->SetTool(Command::Tool::kSelectText);
    else if (tool != Command::Tool::kSelectText && tool != Command::Tool::kEdit)
      return;
    view->SelectText(0, view->GetPageCount() - 1, false);
    view->InvalidateAnnotations();
    view->Invalidate();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(true); }
};

}  // namespace Commands
