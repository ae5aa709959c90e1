#pragma once
// The base of the commands of the view's tools (main/command/tool_commands.h): after one ran, the
// whole group and what follows the tool are refreshed, and each shows checked while the view
// holds its own tool. No command of the group names its siblings.

#include "main/command/view_tools_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class ToolModeAction : public CommandAction {
 protected:
  // `tool`: the tool the command makes current (Command::Tool), checked by CheckOwnTool.
  explicit ToolModeAction(int tool);

  int OwnTool() const { return tool_; }
  // Checked while `view` holds the command's tool.
  void CheckOwnTool(const Command::ViewToolsPort& view) { SetChecked(view.GetTool() == tool_); }

 private:
  int tool_;
};

}  // namespace Commands
