#pragma once
// The two ordered maps of the command registry, built from a command table: the groups map (ribbon
// tabs and groups, keyed {id, id}) and the commands map (keyed {group, id}). The process-wide
// registry is one of these; tests build their own from small tables.

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "main/command/actions/action.h"
#include "main/command/actions/action_key.h"
#include "main/command/command_table_services.h"

namespace Command {

class ActionTable {
 public:
  // Builds every keyed entry of the table first, then the actions, so that an action that names
  // a command in its constructor always meets that command's final entry. Raises
  // std::logic_error for a class key without factory or an id listed twice.
  explicit ActionTable(const CommandTable& table);
  ~ActionTable();
  ActionTable(const ActionTable&) = delete;
  ActionTable& operator=(const ActionTable&) = delete;

  // The groups map first, then the commands map; null for an id in neither.
  std::shared_ptr<Action> Get(int id) const;
  // The entry a subscriber names: the group entry when both ids are equal and the groups map
  // has it, else the command entry, created without action when missing.
  ActionRegistryEntry& FindEntry(int group, int id);
  // Refreshes every entry of the group that holds an action: commands in ascending id, then
  // the group entries.
  void NotifyWith(int group, const ActionParams& params);
  // Refreshes everything, then the trailing fitting and layout entries (1937, 1938) once more.
  void RefreshAll();
  // The command ids whose group differs from the id and that hold an action, ascending.
  std::vector<int> List() const;
  // Whether the commands map has the id (the groups map is not searched).
  bool Contains(int id) const;

  std::size_t GroupCount() const { return groups_.size(); }
  std::size_t CommandCount() const { return commands_.size(); }

  // The table whose actions are being made on this thread, or null.
  static ActionTable* Building();

 private:
  using Map = std::map<ActionKey, std::shared_ptr<Action>, ActionKeyLess>;
  void Fill(Map& map, const CommandTableEntry& entry, const CommandTable& table);

  Map groups_;
  Map commands_;
};

}  // namespace Command
