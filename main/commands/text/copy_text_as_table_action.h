#pragma once
// Copy as table (2412): the selected text laid out as a table on the clipboard.

#include "main/command/command_ids.h"
#include "main/command/document_view_port.h"
#include "main/commands/edit/edit_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CopyTextAsTableAction : public CommandAction {
 public:
  CopyTextAsTableAction() {
    SubscribeTo({CommandId::kPaste, CommandId::kPopupPaste, CommandId::kImportClipboardToPdf});
  }

  void Execute(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    if (view && EditCommands::Allowed(EditCommands::kCopy)) view->CopyTextAsTable();
  }
  void Update(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    if (!EditCommands::Offered(EditCommands::kCopy)) {
      Disable();
      return;
    }
    if (view->GetTransformerKind() == EditCommands::kMultiKind)
      SetEnabled(view->IsMultiSelectionEmpty());
    else
      SetEnabled(view->HasTextSelection());
  }
};

}  // namespace Commands
