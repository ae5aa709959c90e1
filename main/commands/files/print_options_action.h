#pragma once
// Print setup (57606): the printer print jobs start on, the user's default printer.

#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class PrintOptionsAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    if (Command::ApplicationPort* application = Command::GetApplication()) application->PrintSetup();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(Command::HasMainFrame()); }
};

}  // namespace Commands
