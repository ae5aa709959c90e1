#pragma once
// Recognises a list of PDF files the user gathers (2646).

#include "main/commands/ocr/base_recognize_action.h"
#include "main/commands/ocr/recognition_services.h"

namespace Commands {

class RecognizeBatchAction : public BaseRecognizeAction {
 public:
  void Execute(const Command::ActionParams&) override {
    if (const auto dialog = GetRecognitionServices().createBatch(Owner())) dialog->Recognize();
  }
  void Update(const Command::ActionParams&) override { Enable(); }
};

}  // namespace Commands
