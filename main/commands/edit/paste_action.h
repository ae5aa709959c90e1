#pragma once
// Paste (57637): by what the clipboard holds, text at the caret, a bitmap as an image, comments
// or a form field, each one undo step.

#include "main/command/view_edit_port.h"
#include "main/command/view_images_port.h"
#include "main/commands/edit/edit_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class PasteAction : public CommandAction {
 public:
  PasteAction() { SubscribeTo({KELO_EDIT_SAVE_UNDO_REDO}); }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewEditPort* view = Command::GetActiveView<Command::ViewEditPort>();
    if (!view) return;
    if (view->CanPaste())
      view->Paste(AtPopupPoint());
    else
      Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewEditPort* view = ActiveViewOrDisable<Command::ViewEditPort>();
    Command::ViewImagesPort* images = ActiveViewOrDisable<Command::ViewImagesPort>();
    if (!view || !images) return;
    using namespace EditCommands;
    if (!(Offered(kPaste) && Offered(kFillForms)) ||
        (images->GetTransformerKind() == kMultiKind && view->GetClipboardKind() != kClipboardBitmap)) {
      Disable();
      return;
    }
    SetEnabled(view->CanPaste());
  }

 protected:
  // Pasted where the context menu was opened.
  virtual bool AtPopupPoint() const { return false; }
};

}  // namespace Commands
