#pragma once
// The fixed resolutions of the image group: print 300 (2545), office 150 (2546) and web 96 (2547)
// dots per inch. Each lowers the selected image to its resolution as one undo step; an image at or
// below it is left alone. Checked when the image is at the resolution, enabled when above it.

#include <cmath>

#include "main/command/command_ids.h"
#include "main/commands/images/image_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class ResolutionAction : public CommandAction {
 public:
  explicit ResolutionAction(float dpi) : dpi_(dpi) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewImagesPort* view = Command::GetActiveView<Command::ViewImagesPort>();
    if (!view) return;
    if (ImageCommands::Allowed(ImageCommands::kChangeResolution) &&
        view->GetTransformerKind() == ImageCommands::kImageKind) {
      const auto resolution = view->GetSelectedImageResolution();
      if (resolution && Whole(*resolution) > dpi_) view->ChangeImageResolution(dpi_);
    }
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewImagesPort* view = ActiveViewOrDisable<Command::ViewImagesPort>();
    if (!view) return;
    const auto resolution = ImageCommands::HasSelectedImage(*view) ? view->GetSelectedImageResolution() : std::nullopt;
    if (!resolution) {
      Disable();
      return;
    }
    // Compared in whole dots per inch: a placement's resolution is rarely an exact float.
    SetChecked(Whole(*resolution) == dpi_);
    SetEnabled(ImageCommands::Offered(ImageCommands::kChangeResolution) && Whole(*resolution) > dpi_);
  }

 private:
  static float Whole(float dpi) { return std::round(dpi); }
  float dpi_;
};

class PrintResolutionAction : public ResolutionAction {
 public:
  PrintResolutionAction() : ResolutionAction(300) {
    SubscribeTo({KELO_IMAGE_SAVE_UNDO_REDO, CommandId::kOfficeResolution, CommandId::kWebResolution});
  }
};

class OfficeResolutionAction : public ResolutionAction {
 public:
  OfficeResolutionAction() : ResolutionAction(150) {
    SubscribeTo({KELO_IMAGE_SAVE_UNDO_REDO, CommandId::kPrintResolution, CommandId::kWebResolution});
  }
};

class WebResolutionAction : public ResolutionAction {
 public:
  WebResolutionAction() : ResolutionAction(96) {
    SubscribeTo({KELO_IMAGE_SAVE_UNDO_REDO, CommandId::kPrintResolution, CommandId::kOfficeResolution});
  }
};

}  // namespace Commands
