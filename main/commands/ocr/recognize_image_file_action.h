/*
 * Makes an image-file dialog through the recognition services and runs it, if there is one; no
 * document is needed, so Update enables the command unconditionally.
 */
#pragma once
// Recognises an image file the user chooses (2648).

#include "main/commands/ocr/base_recognize_action.h"
#include "main/commands/ocr/recognition_services.h"

namespace Commands {

class RecognizeImageFileAction : public BaseRecognizeAction {
 public:
  void Execute(const Command::ActionParams&) override {
    if (const auto dialog = GetRecognitionServices().createImageFile(Owner())) dialog->Recognize();
  }
  void Update(const Command::ActionParams&) override { Enable(); }
};

}  // namespace Commands
