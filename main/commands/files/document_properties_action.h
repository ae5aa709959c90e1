#pragma once
// Document Properties (2403): the active document's properties dialog. Enabled over a loaded
// document.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/frame_port.h"
#include "main/command/view_document_port.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class DocumentPropertiesAction : public CommandAction {
 public:
  DocumentPropertiesAction() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewDocumentPort* view = Command::GetActiveView<Command::ViewDocumentPort>();
    if (!view) return;
    if (Command::DocumentPort* document = LoadedActiveDocument()) document->ShowProperties();
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewDocumentPort* view = Command::GetActiveView<Command::ViewDocumentPort>();
    SetEnabled(view && LoadedActiveDocument());
  }
};

}  // namespace Commands
