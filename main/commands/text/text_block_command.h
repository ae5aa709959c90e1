#pragma once
// Merge text blocks (2584) and split text block (2585): the blocks the selected text touches
// become one, or the selected text becomes a block of its own, in one undoable step. Offered while
// content may be changed and the selection allows it.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/view_document_port.h"
#include "main/command/view_text_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class TextBlockCommand : public CommandAction {
 public:
  static constexpr unsigned kModifyContent = Command::Permission::kModifyContents;

  void Execute(const Command::ActionParams&) override {
    Command::ViewTextPort* text = Command::GetActiveView<Command::ViewTextPort>();
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    if (!text || !permissions || !permissions->IsAllowed(kModifyContent, true)) return;
    Apply(*text);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewDocumentPort* view = ActiveViewOrDisable<Command::ViewDocumentPort>();
    Command::ViewTextPort* text = ActiveViewOrDisable<Command::ViewTextPort>();
    if (!view || !text) return;
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    Command::DocumentPort* document = view->GetDocument();
    SetEnabled(permissions && permissions->IsOffered(kModifyContent) && document && document->IsLoaded() &&
               CanApply(*text));
  }

 protected:
  TextBlockCommand() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }
  virtual bool CanApply(Command::ViewTextPort& text) const = 0;
  virtual void Apply(Command::ViewTextPort& text) = 0;
};

class MergeTextBlocksAction : public TextBlockCommand {
 protected:
  bool CanApply(Command::ViewTextPort& text) const override { return text.CanMergeTextBlocks(); }
  void Apply(Command::ViewTextPort& text) override { text.MergeTextBlocks(); }
};

class SplitTextBlockAction : public TextBlockCommand {
 protected:
  bool CanApply(Command::ViewTextPort& text) const override { return text.CanSplitTextBlock(); }
  void Apply(Command::ViewTextPort& text) override { text.SplitTextBlock(); }
};

}  // namespace Commands
