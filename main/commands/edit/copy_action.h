#pragma once
// Copy (57634): the selected text, image, comments or form field to the clipboard.

#include "main/command/command_ids.h"
#include "main/command/view_edit_port.h"
#include "main/command/view_images_port.h"
#include "main/commands/edit/edit_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CopyAction : public CommandAction {
 public:
  CopyAction() { SubscribeTo({CommandId::kPaste, CommandId::kPopupPaste, CommandId::kImportClipboardToPdf}); }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewEditPort* view = Command::GetActiveView<Command::ViewEditPort>();
    if (!view) return;
    if (view->CanCopy())
      view->Copy();
    else
      Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewEditPort* view = ActiveViewOrDisable<Command::ViewEditPort>();
    Command::ViewImagesPort* images = ActiveViewOrDisable<Command::ViewImagesPort>();
    if (!view || !images) return;
    using namespace EditCommands;
    if (!(Offered(kCopy) || Offered(kFillForms)) || images->IsVectorImageSelected()) {
      Disable();
      return;
    }
    const unsigned kind = images->GetTransformerKind();
    if (kind == kMultiKind)
      SetEnabled(images->IsMultiSelectionEmpty());
    else
      SetEnabled(kind == kFieldKind || view->CanCopy());
  }
};

}  // namespace Commands
