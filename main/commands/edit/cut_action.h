#pragma once
// Cut (57635): the selected text, image, comments or form field to the clipboard, then taken away
// as one undo step.

#include "main/command/command_ids.h"
#include "main/command/view_edit_port.h"
#include "main/command/view_images_port.h"
#include "main/command/view_navigation_port.h"
#include "main/commands/edit/edit_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CutAction : public CommandAction {
 public:
  CutAction() {
    SubscribeTo({KELO_EDIT_SAVE_UNDO_REDO, CommandId::kPaste, CommandId::kPopupPaste, CommandId::kImportClipboardToPdf,
                 CommandId::kCopy, CommandId::kCut});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewEditPort* view = Command::GetActiveView<Command::ViewEditPort>();
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    if (!view || !pages) return;
    if (view->CanCut()) {
      view->Cut();
      pages->UpdateCaret();
    } else {
      Refresh(params);
    }
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewEditPort* view = ActiveViewOrDisable<Command::ViewEditPort>();
    Command::ViewImagesPort* images = ActiveViewOrDisable<Command::ViewImagesPort>();
    if (!view || !images) return;
    using namespace EditCommands;
    const unsigned kind = images->GetTransformerKind();
    if (!(Offered(kCut) && Offered(kFillForms)) || kind == kCropKind || images->IsVectorImageSelected()) {
      Disable();
      return;
    }
    if (kind == kMultiKind)
      SetEnabled(images->IsMultiSelectionEmpty());
    else
      SetEnabled(kind == kFieldKind || view->CanCut());
  }
};

}  // namespace Commands
