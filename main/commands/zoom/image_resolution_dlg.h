#pragma once
// Lowers the resolution of the image selected in a document view: shows its present resolution
// and takes a lower whole number of dots per inch. OK with a lower value changes the image as one
// undoable step before the dialog closes; OK with the present value closes without a change; any
// other value is refused with a message and the present value is put back. GUI thread only.

#include <optional>

#include "main/command/view_images_port.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Commands {

class ImageResolutionDlg : public Dialogs::SkinDialog {
 public:
  static constexpr int kCurrent = 6105, kDownsample = 6106, kSpin = 6108, kResolution = 6109;

  explicit ImageResolutionDlg(Command::ViewImagesPort& view, Platform::Ui::Window* parent = nullptr);

  // The image's present resolution: its larger direction, rounded half away from zero; none
  // while the view has no selected image with data.
  static std::optional<int> PresentResolution(const Command::ViewImagesPort& view);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  Command::ViewImagesPort& view_;
  int present_ = 0;
};

}  // namespace Commands
