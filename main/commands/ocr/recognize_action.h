#pragma once
// Recognises the text of the selected page image (2404 in the images group, 2643 in the
// recognition group), and with block selection (2647): the image as the engine is to see it goes
// to the recognition dialog.

#include <memory>

#include "main/commands/ocr/base_recognize_action.h"

namespace Core {
class Image;
}

namespace Commands {

class RecognizeAction : public BaseRecognizeAction {
 public:
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;

 protected:
  // The selected image to recognise, rendered when turned or masked; null when the view, the
  // copy permission (its notice shown), the loaded document or the image is missing.
  static std::shared_ptr<Core::Image> SelectedBitmap();
};

class RecognizeWithBlockSelectionAction : public RecognizeAction {
 public:
  void Execute(const Command::ActionParams& params) override;
};

}  // namespace Commands
