/*
 * Hands the copy to the active view's edit port. Update works out separately, from the copy rule
 * and the view's images and text ports, whether the command is offered.
 */
#pragma once
// Copy as table (2412): the selected text laid out as a table on the clipboard.

#include "main/command/command_ids.h"
#include "main/command/view_edit_port.h"
#include "main/command/view_images_port.h"
#include "main/command/view_text_port.h"
#include "main/commands/edit/edit_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CopyTextAsTableAction : public CommandAction {
 public:
  CopyTextAsTableAction() {
    SubscribeTo({CommandId::kPaste, CommandId::kPopupPaste, CommandId::kImportClipboardToPdf});
  }

  void Execute(const Command::ActionParams&) override {
    Command::ViewEditPort* edit = Command::GetActiveView<Command::ViewEditPort>();
    // The copy rule is asked again here, so running the command does not depend on the last
    // Update; without an active view nothing happens.
    if (edit && EditCommands::Allowed(EditCommands::kCopy)) edit->CopyTextAsTable();
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewImagesPort* images = ActiveViewOrDisable<Command::ViewImagesPort>();
    Command::ViewTextPort* text = ActiveViewOrDisable<Command::ViewTextPort>();
    if (!images || !text) return;
    // The copy rule goes first: when it does not offer copying, the command is disabled and the
    // selection is never looked at.
    if (!EditCommands::Offered(EditCommands::kCopy)) {
      Disable();
      return;
    }
    if (images->GetTransformerKind() == EditCommands::kMultiKind)
      SetEnabled(images->IsMultiSelectionEmpty());
    else
      SetEnabled(text->HasTextSelection());
  }
};

}  // namespace Commands
