#pragma once
// Scan and recognise (2688): the scanner wizard with "Make searchable" checked when the engine is
// there, then the scan; with a main frame, after the recognition commands' add-in check.

#include "main/command/actions/frame_accessors.h"
#include "main/commands/ocr/base_recognize_action.h"

namespace Commands {

class ScanAndRecognizeAction : public BaseRecognizeAction {
 public:
  void Execute(const Command::ActionParams&) override;
  void Update(const Command::ActionParams&) override { SetEnabled(Command::HasMainFrame()); }
};

}  // namespace Commands
