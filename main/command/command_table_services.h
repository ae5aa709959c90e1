#pragma once
// The command table as data, and the factories of its action classes. The registry reads it;
// the commands folder, which holds the action classes, implements WorkspaceCommandTable.

#include <memory>
#include <span>
#include <string_view>

namespace Command {

class Action;

struct CommandTableEntry {
  int id = 0;
  int group = 0;  // for a group entry, its own id
  std::string_view classKey;
};

struct CommandTable {
  std::span<const CommandTableEntry> groups;
  std::span<const CommandTableEntry> commands;
  // A new action of the class, or null for a key without factory.
  std::shared_ptr<Action> (*create)(std::string_view classKey) = nullptr;
};

// The program's table: 61 group entries and 218 command entries.
const CommandTable& WorkspaceCommandTable();

}  // namespace Command
