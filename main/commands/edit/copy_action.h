#pragma once
// Copy (57634): the selected text, image, comments or form field to the clipboard.

#include "main/command/command_ids.h"
#include "main/command/document_view_port.h"
#include "main/commands/edit/edit_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CopyAction : public CommandAction {
 public:
  CopyAction() { SubscribeTo({CommandId::kPaste, CommandId::kPopupPaste, CommandId::kImportClipboardToPdf}); }

  void Execute(const Command::ActionParams& params) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    if (!view) return;
    if (view->CanCopy())
      view->Copy();
    else
      Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    using namespace EditCommands;
    if (!(Offered(kCopy) || Offered(kFillForms)) || view->IsVectorImageSelected()) {
      Disable();
      return;
    }
    const unsigned kind = view->GetTransformerKind();
    if (kind == kMultiKind)
      SetEnabled(view->IsMultiSelectionEmpty());
    else
      SetEnabled(kind == kFieldKind || view->CanCopy());
  }
};

}  // namespace Commands
