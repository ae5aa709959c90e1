/*
 * Resolves command ids to their groups through the command table, so that an action can subscribe
 * to others by id alone.
 */
#include "main/commands/table/command_action.h"

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_table_services.h"
#include "main/command/tool_commands.h"

namespace Commands {

int CommandGroupOf(int id) {
  for (const Command::CommandTableEntry& entry : Command::WorkspaceCommandTable().commands) {
    if (entry.id == id) return entry.group;
  }
  // Only command rows are searched, so a group id finds no match and serves as its own group.
  return id;
}

void CommandAction::SubscribeTo(std::initializer_list<int> ids) {
  // Subscribe takes the group first, then the id.
  for (const int id : ids) Subscribe(CommandGroupOf(id), id);
}

void CommandAction::SubscribeToTools() {
  for (const Command::ToolCommand& entry : Command::kToolCommands)
    Subscribe(CommandGroupOf(entry.command), entry.command);
  for (const int id : Command::kToolFollowers) Subscribe(CommandGroupOf(id), id);
}

}  // namespace Commands
