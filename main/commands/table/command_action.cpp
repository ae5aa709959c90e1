#include "main/commands/table/command_action.h"

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_table_services.h"

namespace Commands {

int CommandGroupOf(int id) {
  for (const Command::CommandTableEntry& entry : Command::WorkspaceCommandTable().commands) {
    if (entry.id == id) return entry.group;
  }
  return id;
}

void CommandAction::SubscribeTo(std::initializer_list<int> ids) {
  for (const int id : ids) Subscribe(CommandGroupOf(id), id);
}

}  // namespace Commands
