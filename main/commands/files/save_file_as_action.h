#pragma once
// Save As (57604): the Save As dialog, starting on its preferred type with a true Params<bool>.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/frame_port.h"
#include "main/commands/files/save_file_action.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class SaveFileAsAction : public CommandAction {
 public:
  SaveFileAsAction() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    if (FramePort* frame = GetMainFrame()) frame->StopSearch();
    view->EndFieldEditing();
    if (DocumentPort* document = LoadedDocumentOf(view)) {
      view->CommitTabOrder();
      const auto* preselect = AsParams<bool>(params);
      document->SaveAs(preselect && preselect->value);
    }
    RefreshPanesAfterSave(*view);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = GetActiveDocumentView();
    SetEnabled(view && !ToolBlocksSaving(*view));
  }
};

}  // namespace Commands
