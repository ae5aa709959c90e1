/*
 * Acts on what is marked for a header or footer in the active view. Update decides from the view,
 * the loaded document and the offered permission; Execute checks view, document and permission
 * again, adds the marks and then calls the subclass's Apply. The Apply methods here each make one
 * call to the view.
 */
#include "main/commands/pages/header_action.h"

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/view_pages_port.h"
#include "main/command/view_tools_port.h"

namespace Commands {

namespace {

// Null for a document that is not loaded as well as for no document, so callers need one test.
Command::DocumentPort* ActiveLoadedDocument() {
  Command::DocumentPort* document = Command::GetActiveDocument();
  return document && document->IsLoaded() ? document : nullptr;
}

}  // namespace

HeaderAction::HeaderAction() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }

void HeaderAction::Update(const Command::ActionParams&) {
  Command::ViewPagesPort* view = ActiveViewOrDisable<Command::ViewPagesPort>();
  if (!view) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  // Null permissions block nothing, here and in Execute.
  if (permissions && !permissions->IsOffered(Command::Permission::kModifyContents)) {
    Disable();
    return;
  }
  // Nothing refreshes these commands when a selection changes: what is marked is looked at when
  // they run.
  SetEnabled(ActiveLoadedDocument() != nullptr);
}

void HeaderAction::Execute(const Command::ActionParams&) {
  Command::ViewPagesPort* view = Command::GetActiveView<Command::ViewPagesPort>();
  // The marks are looked at before the permission, so a run with nothing marked ends without
  // asking for it.
  if (!view || !ActiveLoadedDocument() || !view->HasHeaderMarks()) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  if (permissions && !permissions->IsAllowed(Command::Permission::kModifyContents, true)) return;
  Apply(*view);
}

bool HeaderRetainAction::Apply(Command::ViewPagesPort& view) { return view.RetainHeader(); }

bool CreateAllPagesHeaderAction::Apply(Command::ViewPagesPort& view) { return view.CreateHeader(true); }

bool CreateOddEvenPagesHeadderAction::Apply(Command::ViewPagesPort& view) { return view.CreateHeader(false); }

}  // namespace Commands
