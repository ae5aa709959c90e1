/*
 * Toggles the signature-field tool of the active view and hands the view the image that goes with
 * it. Execute and Update look at the same permission, but Execute asks for it at the moment of
 * use, while Update only decides whether the command is offered.
 */
#include "main/commands/security/signature_action.h"

#include <filesystem>

#include "main/command/actions/action_params.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/settings/view_modes.h"
#include "main/command/tool.h"
#include "main/command/view_signatures_port.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"

namespace Commands {

SignatureAction::SignatureAction() {
  SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo, CommandId::kImportSignature});
}

void SignatureAction::Execute(const Command::ActionParams& params) {
  auto* tools = Command::GetActiveView<Command::ViewToolsPort>();
  auto* signatures = Command::GetActiveView<Command::ViewSignaturesPort>();
  if (!tools || !signatures) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  if (!permissions || permissions->IsAllowed(Command::Permission::kModifyContents, true)) {
    const auto* picked = Command::AsParams<std::filesystem::path>(params);
    // The path is set before the tool switches, and an empty one replaces the path of an earlier
    // pick.
    signatures->SetSignatureImagePath(picked ? picked->value : std::filesystem::path());
    // The first argument is the wanted state: true while another tool is current, false when the
    // signature tool already is.
    tools->SwitchTool(tools->GetTool() != Command::Tool::kSignatureField, Command::Tool::kSignatureField);
  }
  Refresh(params);
}

void SignatureAction::Update(const Command::ActionParams&) {
  auto* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
  if (!tools) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  auto* zoom = Command::GetActiveView<Command::ViewZoomPort>();
  // A view without the zoom role has no layout to object to, so only the permission decides.
  SetEnabled((!permissions || permissions->IsOffered(Command::Permission::kModifyContents)) &&
             !(zoom && zoom->GetLayout() == PageManager::kFlipper));
  SetChecked(tools->GetTool() == Command::Tool::kSignatureField);
}

}  // namespace Commands
