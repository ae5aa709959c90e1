#pragma once
// New (57600, 2452): a blank document; not in hidden mode.

#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class NewFileAction : public CommandAction {
 public:
  void Execute(const ActionParams&) override {
    if (ApplicationPort* application = GetApplication()) application->CreateNewDocument();
  }
  void Update(const ActionParams&) override { SetEnabled(GetApplication() && !IsHiddenMode()); }
};

}  // namespace Commands
