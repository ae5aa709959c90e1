#pragma once
// Merge text blocks (2584) and split text block (2585): the blocks the selected text touches
// become one, or the selected text becomes a block of its own, in one undoable step. Offered while
// content may be changed and the selection allows it.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/document_view_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class TextBlockCommand : public CommandAction {
 public:
  static constexpr unsigned kModifyContent = Command::Permission::kModifyContents;

  void Execute(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    if (!view || !permissions || !permissions->IsAllowed(kModifyContent, true)) return;
    Apply(*view);
  }
  void Update(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    Command::DocumentPort* document = view->GetDocument();
    SetEnabled(permissions && permissions->IsOffered(kModifyContent) && document && document->IsLoaded() &&
               CanApply(*view));
  }

 protected:
  TextBlockCommand() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }
  virtual bool CanApply(Command::DocumentViewPort& view) const = 0;
  virtual void Apply(Command::DocumentViewPort& view) = 0;
};

class MergeTextBlocksAction : public TextBlockCommand {
 protected:
  bool CanApply(Command::DocumentViewPort& view) const override { return view.CanMergeTextBlocks(); }
  void Apply(Command::DocumentViewPort& view) override { view.MergeTextBlocks(); }
};

class SplitTextBlockAction : public TextBlockCommand {
 protected:
  bool CanApply(Command::DocumentViewPort& view) const override { return view.CanSplitTextBlock(); }
  void Apply(Command::DocumentViewPort& view) override { view.SplitTextBlock(); }
};

}  // namespace Commands
