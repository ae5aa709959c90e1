/*
 * Asks for the permission to modify contents before opening the open-password dialog, and takes
 * the command's enabled state from the same permission.
 */
#include "main/commands/security/security_action.h"

#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/commands/table/active_document.h"

namespace Commands {

SecurityAction::SecurityAction() {
  SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo, CommandId::kSignature});
}

void SecurityAction::Execute(const Command::ActionParams& params) {
  Command::DocumentPort* document = LoadedActiveDocument();
  if (!document) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  // A document without a permissions object counts as unrestricted, so the null test has to come
  // before the call.
  if (!permissions || permissions->IsAllowed(Command::Permission::kModifyContents, true)) {
    document->ChangeOpenPassword();
    return;
  }
  // Reached only when the permission was refused; the command's shown state is then brought up to
  // date.
  Refresh(params);
}

void SecurityAction::Update(const Command::ActionParams&) {
  if (!ActiveViewOrDisable<Command::ViewDocumentPort>()) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  SetEnabled(!permissions || permissions->IsOffered(Command::Permission::kModifyContents));
}

}  // namespace Commands
