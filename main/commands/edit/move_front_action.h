#pragma once
// Bring to front (2405) and send to back (2406): the selected image or drawing to the end or the
// start of its page's content, as one undo step.

#include "main/command/command_ids.h"
#include "main/command/view_images_port.h"
#include "main/commands/edit/edit_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class MoveFrontAction : public CommandAction {
 public:
  MoveFrontAction() : MoveFrontAction(true) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewImagesPort* view = Command::GetActiveView<Command::ViewImagesPort>();
    if (!view) return;
    if (EditCommands::Allowed(Permission())) {
      if (front_)
        view->BringToFront();
      else
        view->SendToBack();
    }
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewImagesPort* view = ActiveViewOrDisable<Command::ViewImagesPort>();
    if (!view) return;
    SetEnabled(EditCommands::Offered(Permission()) && view->IsTransformerSelected() &&
               view->GetTransformerKind() == EditCommands::kImageKind && view->CanReorder(front_));
  }

 protected:
  explicit MoveFrontAction(bool front) : front_(front) {
    SubscribeTo({KELO_EDIT_SAVE_UNDO_REDO, front ? CommandId::kMoveBack : CommandId::kMoveFront});
  }

 private:
  unsigned Permission() const { return front_ ? EditCommands::kBringToFront : EditCommands::kSendToBack; }

  bool front_;
};

class MoveBackAction : public MoveFrontAction {
 public:
  MoveBackAction() : MoveFrontAction(false) {}
};

}  // namespace Commands
