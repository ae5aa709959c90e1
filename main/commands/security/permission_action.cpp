/*
 * Opens the security settings of the active document, acting only once that document has loaded,
 * though the command is offered as soon as a document view is active.
 */
#include "main/commands/security/permission_action.h"

#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/commands/table/active_document.h"

namespace Commands {

PermissionAction::PermissionAction() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }

void PermissionAction::Execute(const Command::ActionParams&) {
  if (Command::DocumentPort* document = LoadedActiveDocument()) document->ChangeSecuritySettings();
}

void PermissionAction::Update(const Command::ActionParams&) { SetEnabled(Command::HasActiveDocumentView()); }

}  // namespace Commands
