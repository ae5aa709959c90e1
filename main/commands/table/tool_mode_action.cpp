/*
 * Ties a command to its tool and subscribes it to the tool commands.
 */
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

ToolModeAction::ToolModeAction(int tool) : tool_(tool) { SubscribeToTools(); }

}  // namespace Commands
