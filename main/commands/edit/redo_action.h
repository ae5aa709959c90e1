#pragma once
// Redo (57644): the focused field's typing, else the document's next step.

#include "main/command/command_ids.h"
#include "main/command/view_edit_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class RedoAction : public CommandAction {
 public:
  RedoAction() {
    SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kPaste, CommandId::kCopy, CommandId::kCut,
                 CommandId::kCopyTextAsTable, CommandId::kHeaderRetain, CommandId::kCreateAllPagesHeader,
                 CommandId::kCreateOddEvenPagesHeader, CommandId::kMergeTextBlocks, CommandId::kSplitTextBlock});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewEditPort* view = Command::GetActiveView<Command::ViewEditPort>();
    if (!view) return;
    view->Redo();
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewEditPort* view = ActiveViewOrDisable<Command::ViewEditPort>();
    if (view) SetEnabled(view->CanRedo());
  }
};

}  // namespace Commands
