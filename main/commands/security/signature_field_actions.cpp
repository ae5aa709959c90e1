/*
 * Passes the commands for a selected signature field on to the active view, which knows the
 * selection and does the work. Only deleting asks for a permission and names dependents; the other
 * three need no more than an active document view to be enabled. Whether a field is selected plays
 * no part in the enabled state.
 */
#include "main/commands/security/signature_field_actions.h"

#include "main/command/command_ids.h"
#include "main/command/frame_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/view_signatures_port.h"

namespace Commands {

namespace {

// The pane id given to the frame's ShowPane.
constexpr int kPropertiesPane = 1;

}  // namespace

void ValidateSignatureAction::Execute(const Command::ActionParams&) {
  if (auto* view = Command::GetActiveView<Command::ViewSignaturesPort>()) view->ValidateSelectedSignature();
}

void ValidateSignatureAction::Update(const Command::ActionParams&) { SetEnabled(Command::HasActiveDocumentView()); }

void ViewSignedVersionAction::Execute(const Command::ActionParams&) {
  if (auto* view = Command::GetActiveView<Command::ViewSignaturesPort>()) view->ViewSignedVersion();
}

void ViewSignedVersionAction::Update(const Command::ActionParams&) { SetEnabled(Command::HasActiveDocumentView()); }

DeleteSignatureAction::DeleteSignatureAction() {
  SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo});
}

void DeleteSignatureAction::Execute(const Command::ActionParams& params) {
  auto* view = Command::GetActiveView<Command::ViewSignaturesPort>();
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  // The view is tested first, so without one the permission is never asked for.
  if (view && (!permissions || permissions->IsAllowed(Command::Permission::kModifyContents, true)))
    view->DeleteSelectedSignature();
  // Runs after a refusal and without a view too, so the shown state is renewed in each case.
  Refresh(params);
}

void DeleteSignatureAction::Update(const Command::ActionParams&) {
  if (!ActiveViewOrDisable<Command::ViewSignaturesPort>()) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  SetEnabled(!permissions || permissions->IsOffered(Command::Permission::kModifyContents));
}

void ShowSignaturePropertiesAction::Execute(const Command::ActionParams&) {
  auto* view = Command::GetActiveView<Command::ViewSignaturesPort>();
  if (!view) return;
  // The view is told to show the properties before the pane comes up; without a main frame only
  // this first step happens.
  view->ShowSignatureProperties();
  if (Command::FramePort* frame = Command::GetMainFrame()) frame->ShowPane(kPropertiesPane);
}

void ShowSignaturePropertiesAction::Update(const Command::ActionParams&) {
  SetEnabled(Command::HasActiveDocumentView());
}

}  // namespace Commands
