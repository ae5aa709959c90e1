#include "main/commands/files/save_file_action.h"

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_controller_port.h"
#include "main/command/frame_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/commands/table/active_document.h"

namespace Commands {

bool ToolBlocksSaving(const DocumentViewPort& view) {
  const int tool = view.GetTool();
  return tool == Command::Tool::kClipping || tool == Command::Tool::kCrop;
}

void RefreshPanesAfterSave(DocumentViewPort& view) {
  DocumentControllerPort* controller = view.GetDocumentController();
  if (controller) controller->ClearPropertiesView();
  if (FramePort* frame = GetMainFrame()) frame->AttachSignaturesPane();
  if (controller) controller->RefreshSignaturesView();
}

SaveFileAction::SaveFileAction() { SubscribeTo({CommandId::kUndo, CommandId::kRedo}); }

void SaveFileAction::Execute(const ActionParams&) {
  DocumentViewPort* view = GetActiveDocumentView();
  if (!view) return;
  DocumentPermissions* permissions = GetActiveDocumentPermissions();
  if (permissions && !permissions->IsAllowed(Command::Permission::kSave, true)) return;
  view->EndFieldEditing();
  DocumentPort* document = LoadedDocumentOf(view);
  if (document && document->IsModified()) {
    if (FramePort* frame = GetMainFrame()) frame->StopSearch();
    view->CommitTabOrder();
    document->DoFileSave();
    RefreshPanesAfterSave(*view);
  }
  Refresh(EmptyParams);
}

void SaveFileAction::Update(const ActionParams&) {
  DocumentViewPort* view = GetActiveDocumentView();
  DocumentPort* document = LoadedDocumentOf(view);
  SetEnabled(document && document->IsModified() && !ToolBlocksSaving(*view) && !IsHiddenMode());
}

}  // namespace Commands
