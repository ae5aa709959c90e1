#pragma once
// The custom resolution of the image group (2548): the image-resolution dialog over the selected
// image, which lowers its resolution on OK as one undo step. Enabled for a selected image (not a
// drawing) while changing resolutions is offered; a refusal is reported when run.

#include "main/command/command_ids.h"
#include "main/commands/images/image_command_rules.h"
#include "main/commands/table/command_action.h"
#include "main/commands/zoom/image_resolution_dlg.h"

namespace Commands {

class CustomResolutionAction : public CommandAction {
 public:
  CustomResolutionAction() {
    SubscribeTo({KELO_IMAGE_SAVE_UNDO_REDO, CommandId::kPrintResolution, CommandId::kOfficeResolution,
                 CommandId::kWebResolution});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewImagesPort* view = Command::GetActiveView<Command::ViewImagesPort>();
    if (!view) return;
    if (!ImageCommands::Allowed(ImageCommands::kChangeResolution)) {
      Refresh(params);
      return;
    }
    if (ImageCommands::HasSelectedImage(*view) && Commands::ImageResolutionDlg::PresentResolution(*view)) {
      // The dialog changes the image itself; the change marks the page and document modified.
      Commands::ImageResolutionDlg dialog(*view);
      dialog.DoModal();
    }
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewImagesPort* view = ActiveViewOrDisable<Command::ViewImagesPort>();
    if (!view) return;
    if (!ImageCommands::HasSelectedImage(*view)) {
      Disable();
      return;
    }
    SetEnabled(ImageCommands::Offered(ImageCommands::kChangeResolution));
  }
};

}  // namespace Commands
