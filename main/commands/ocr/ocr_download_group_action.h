#pragma once
// The ribbon group with the OCR add-in's download link (2729): shown only while the engine is
// missing.

#include "main/command/actions/action.h"
#include "main/commands/ocr/recognition_services.h"

namespace Commands {

class OCRDownloadGroupAction : public Command::Action {
 public:
  void Execute(const Command::ActionParams&) override {}
  void Update(const Command::ActionParams&) override {
    Enable();
    SetVisible(!GetRecognitionServices().isAvailable());
  }
};

}  // namespace Commands
