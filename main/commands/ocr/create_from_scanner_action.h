#pragma once
// Create from a scanner (2687): the scanner wizard, then the scan into a new or existing document
// or image files; with a main frame.

#include "main/command/actions/frame_accessors.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CreateFromScannerAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override;
  void Update(const Command::ActionParams&) override { SetEnabled(Command::HasMainFrame()); }
};

}  // namespace Commands
