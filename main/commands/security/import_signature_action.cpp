/*
 * Passes the signature field selected in the active view, with its document, to the main frame's
 * KeepSignature. Update enables the command by permission and by the framed field's lock, while
 * Execute looks everything up again and tests the permission itself.
 */
#include "main/commands/security/import_signature_action.h"

#include <memory>
#include <optional>

#include "core/forms/fields/form_field.h"
#include "main/command/command_ids.h"
#include "main/command/frame_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/view_document_port.h"
#include "main/command/view_signatures_port.h"

namespace Commands {

ImportSignatureAction::ImportSignatureAction() { SubscribeTo({CommandId::kSignature}); }

void ImportSignatureAction::Execute(const Command::ActionParams& params) {
  auto* view = Command::GetActiveView<Command::ViewSignaturesPort>();
  auto* shown = Command::GetActiveView<Command::ViewDocumentPort>();
  // The field comes from one port and the document from the other, so both are needed.
  if (!view || !shown) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  Command::FramePort* frame = Command::GetMainFrame();
  const std::shared_ptr<Core::FormField> field = view->GetSelectedSignatureFormField();
  Core::Document* document = shown->GetCoreDocument();
  // No permissions object counts as allowed. The permission is asked first, even when no field is
  // selected.
  if ((!permissions || permissions->IsAllowed(Command::Permission::kModifyContents, true)) && frame && field &&
      document)
    frame->KeepSignature(*document, *field);
  Refresh(params);
}

void ImportSignatureAction::Update(const Command::ActionParams&) {
  auto* view = ActiveViewOrDisable<Command::ViewSignaturesPort>();
  if (!view) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  const std::optional<bool> locked = view->IsFramedFieldLocked();
  // Enabled only for a known, unlocked field: an empty `locked` disables the command just as true
  // does.
  SetEnabled((!permissions || permissions->IsAllowed(Command::Permission::kModifyContents, false)) && locked &&
             !*locked);
}

}  // namespace Commands
