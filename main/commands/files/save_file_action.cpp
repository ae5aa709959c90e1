/*
 * Saving runs as one fixed sequence: the permission is asked, open field editing is ended, and a
 * modified document then has its search stopped, its tab order committed and its contents written.
 * The pane refresh at the end is shared with Save As, and the final Refresh brings the command's
 * own state up to date.
 */
#include "main/commands/files/save_file_action.h"

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_controller_port.h"
#include "main/command/frame_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/active_document.h"

namespace Commands {

bool ToolBlocksSaving(const Command::ViewToolsPort& view) {
  const int tool = view.GetTool();
  return tool == Command::Tool::kClipping || tool == Command::Tool::kCrop;
}

void RefreshPanesAfterSave() {
  Command::DocumentControllerPort* controller = Command::GetActiveDocumentController();
  if (controller) controller->ClearPropertiesView();
  if (Command::FramePort* frame = Command::GetMainFrame()) frame->AttachSignaturesPane();
  if (controller) controller->RefreshSignaturesView();
}

// Undo and redo can change whether the document counts as modified, which Update depends on.
SaveFileAction::SaveFileAction() { SubscribeTo({CommandId::kUndo, CommandId::kRedo}); }

void SaveFileAction::Execute(const Command::ActionParams&) {
  Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
  if (!view) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  // A refusal returns before EndFieldEditing, so the field being edited stays open.
  if (permissions && !permissions->IsAllowed(Command::Permission::kSave, true)) return;
  view->EndFieldEditing();
  Command::DocumentPort* document = LoadedActiveDocument();
  // Asked after field editing has ended, so a change made by ending it still counts.
  if (document && document->IsModified()) {
    if (Command::FramePort* frame = Command::GetMainFrame()) frame->StopSearch();
    view->CommitTabOrder();
    document->DoFileSave();
    RefreshPanesAfterSave();
  }
  Refresh(Command::EmptyParams);
}

void SaveFileAction::Update(const Command::ActionParams&) {
  Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
  Command::DocumentPort* document = LoadedActiveDocument();
  SetEnabled(document && document->IsModified() && !ToolBlocksSaving(*view) && !Command::IsHiddenMode());
}

}  // namespace Commands
