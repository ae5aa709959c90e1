#pragma once
// The message bar (2681): visible while the active view warns that typed text found no installed
// font; the bar's controls follow it. It runs nothing itself.

#include "main/command/actions/frame_accessors.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class MessageBarAction : public CommandAction {
 public:
  MessageBarAction() { Hide(); }

  void Execute(const Command::ActionParams&) override {}
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    const bool shown = view && view->IsMessageBarShown();
    if (shown != IsVisible()) SetVisible(shown);
  }
};

}  // namespace Commands
