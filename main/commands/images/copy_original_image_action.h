/*
 * Checks the permission in two ways: Update asks whether copying is offered to decide the enabled
 * state, and Execute asks again whether it is allowed before the view copies. A view without
 * document permissions passes both checks.
 */
#pragma once
// Copies the selected image's own pixels (2402) to the clipboard, as the file holds them.

#include "main/command/command_ids.h"
#include "main/commands/images/image_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CopyOriginalImageAction : public CommandAction {
 public:
  CopyOriginalImageAction() {
    // These commands depend on what the clipboard holds, which a copy changes.
    SubscribeTo({CommandId::kPaste, CommandId::kPopupPaste, CommandId::kImportClipboardToPdf});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewImagesPort* view = Command::GetActiveView<Command::ViewImagesPort>();
    if (!view) return;
    if (ImageCommands::Allowed(ImageCommands::kCopy)) view->CopySelectedImage();
    // Reached after a refused copy as well.
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewImagesPort* view = ActiveViewOrDisable<Command::ViewImagesPort>();
    if (!view) return;
    SetEnabled(ImageCommands::Offered(ImageCommands::kCopy) && view->IsTransformerSelected() &&
               view->GetTransformerKind() == ImageCommands::kImageKind);
  }
};

}  // namespace Commands
