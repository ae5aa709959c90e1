#pragma once
// New from a form template (2451).

#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class NewFileFromTemplateAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    if (Command::ApplicationPort* application = Command::GetApplication()) application->CreateFromTemplate();
  }
  void Update(const Command::ActionParams&) override { Enable(); }
};

}  // namespace Commands
