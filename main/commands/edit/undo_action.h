#pragma once
// Undo (57643): the focused field's typing, else the document's last step.

#include "main/command/command_ids.h"
#include "main/command/view_edit_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class UndoAction : public CommandAction {
 public:
  UndoAction() {
    SubscribeTo({CommandId::kSaveFile, CommandId::kRedo, CommandId::kPaste, CommandId::kCopy, CommandId::kCut,
                 CommandId::kCopyTextAsTable, CommandId::kHeaderRetain, CommandId::kCreateAllPagesHeader,
                 CommandId::kCreateOddEvenPagesHeader, CommandId::kMergeTextBlocks, CommandId::kSplitTextBlock});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewEditPort* view = Command::GetActiveView<Command::ViewEditPort>();
    if (!view) return;
    view->Undo();
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewEditPort* view = ActiveViewOrDisable<Command::ViewEditPort>();
    if (view) SetEnabled(view->CanUndo());
  }
};

}  // namespace Commands
