#pragma once
// Send (57612): the active document's file in a new mail of the user's mail composer.

#include "main/command/actions/frame_accessors.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class SendFileAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    if (!view) return;
    view->EndFieldEditing();
    if (Command::DocumentPort* document = LoadedActiveDocument()) document->Send();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(LoadedActiveDocument() != nullptr); }
};

}  // namespace Commands
