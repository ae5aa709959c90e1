#pragma once
// The base of the concrete commands: names its dependents by command id alone, the group taken
// from the command table.

#include <initializer_list>

#include "main/command/actions/action.h"
#include "main/command/actions/frame_accessors.h"

namespace Commands {

class CommandAction : public Command::Action {
 protected:
  void SubscribeTo(std::initializer_list<int> ids);
  // The commands of the view's tools and those that follow the tool (main/command/tool_commands.h):
  // for the tools themselves and for a command whose change the tools depend on.
  void SubscribeToTools();
  // One role of the active view for an update; without it the command shows disabled and gets null.
  template <class Port>
  Port* ActiveViewOrDisable() {
    Port* port = Command::GetActiveView<Port>();
    if (!port) Disable();
    return port;
  }
};

// The group of a command id in the program's table; the id itself when it is a group or unknown.
int CommandGroupOf(int id);

}  // namespace Commands
