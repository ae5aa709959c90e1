#pragma once
// Cut (57635): the selected text, image, comments or form field to the clipboard, then taken away
// as one undo step.

#include "main/command/command_ids.h"
#include "main/command/document_view_port.h"
#include "main/commands/edit/edit_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CutAction : public CommandAction {
 public:
  CutAction() {
    SubscribeTo({KELO_EDIT_SAVE_UNDO_REDO, CommandId::kPaste, CommandId::kPopupPaste, CommandId::kImportClipboardToPdf,
                 CommandId::kCopy, CommandId::kCut});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    if (!view) return;
    if (view->CanCut()) {
      view->Cut();
      view->UpdateCaret();
    } else {
      Refresh(params);
    }
  }
  void Update(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    using namespace EditCommands;
    const unsigned kind = view->GetTransformerKind();
    if (!(Offered(kCut) && Offered(kFillForms)) || kind == kCropKind || view->IsVectorImageSelected()) {
      Disable();
      return;
    }
    if (kind == kMultiKind)
      SetEnabled(view->IsMultiSelectionEmpty());
    else
      SetEnabled(kind == kFieldKind || view->CanCut());
  }
};

}  // namespace Commands
