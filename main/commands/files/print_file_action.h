#pragma once
// Print (57607, Ctrl+P): the print dialog of the active document, then its job.

#include "main/command/actions/frame_accessors.h"
#include "main/command/frame_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class PrintFileAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    if (!view) return;
    // A field being typed into is committed first, so that the sheets show it.
    view->EndFieldEditing();
    if (Command::DocumentPort* document = LoadedActiveDocument()) document->Print();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(LoadedActiveDocument() != nullptr); }
};

}  // namespace Commands
