#pragma once
// Close (57602): ends field editing, then closes the document, asking to save it when modified.

#include "main/command/actions/frame_accessors.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CloseFileAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    if (!view) return;
    view->EndFieldEditing();
    if (Command::DocumentPort* document = LoadedActiveDocument()) document->CloseWithPrompt();
  }
  void Update(const Command::ActionParams&) override {
    SetEnabled(Command::HasActiveDocumentView() && !Command::IsHiddenMode());
  }
};

}  // namespace Commands
