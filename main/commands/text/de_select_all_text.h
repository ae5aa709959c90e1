#pragma once
// Deselect all (2779): the text selection of the active view goes. Always offered.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/document_view_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class DeSelectAllText : public CommandAction {
 public:
  DeSelectAllText() {
    SubscribeTo({CommandId::kFontFace, CommandId::kTextColor, CommandId::kTextColorButton, CommandId::kTextColorGrid,
                 CommandId::kBold, CommandId::kItalicize, CommandId::kFontGrow, CommandId::kFontShrink,
                 CommandId::kLink, CommandId::kCopy, CommandId::kHandMode, CommandId::kEditMode});
  }

  void Execute(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    Command::DocumentPort* document = view ? view->GetDocument() : nullptr;
    if (!document || !document->IsLoaded()) return;
    view->DeselectText();
    view->InvalidateAnnotations();
    view->Invalidate();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(true); }
};

}  // namespace Commands
