/*
 * Save As ends field editing and commits the tab order before it hands the loaded document to its
 * dialog. Unlike Save, it needs no modified document and asks no permission here. The pane refresh
 * and the tool check are shared with Save.
 */
#pragma once
// Save As (57604): the Save As dialog, starting on its preferred type with a true Params<bool>.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/frame_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/files/save_file_action.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class SaveFileAsAction : public CommandAction {
 public:
  SaveFileAsAction() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    if (!view) return;
    if (Command::FramePort* frame = Command::GetMainFrame()) frame->StopSearch();
    view->EndFieldEditing();
    if (Command::DocumentPort* document = LoadedActiveDocument()) {
      view->CommitTabOrder();
      // Parameters of another type give null, which counts as false.
      const auto* preselect = Command::AsParams<bool>(params);
      document->SaveAs(preselect && preselect->value);
    }
    // Runs even when no document is loaded, as long as there is a view.
    RefreshPanesAfterSave();
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    SetEnabled(view && !ToolBlocksSaving(*view));
  }
};

}  // namespace Commands
