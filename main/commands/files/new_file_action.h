#pragma once
// New (57600, 2452): a blank document; not in hidden mode.

#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class NewFileAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    if (Command::ApplicationPort* application = Command::GetApplication()) application->CreateNewDocument();
  }
  void Update(const Command::ActionParams&) override {
    SetEnabled(Command::GetApplication() && !Command::IsHiddenMode());
  }
};

}  // namespace Commands
