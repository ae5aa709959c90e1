#include "main/command/actions/action_table.h"

#include <stdexcept>
#include <string>

#include "main/command/command_ids.h"

namespace Command {

namespace {

thread_local ActionTable* building = nullptr;

// Marks the table as being built for the actions' constructors, and clears the mark however the
// build ends.
class BuildScope {
 public:
  explicit BuildScope(ActionTable* table) : previous_(building) { building = table; }
  ~BuildScope() { building = previous_; }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  ActionTable* previous_;
};

}  // namespace

ActionTable::ActionTable(const CommandTable& table) {
  for (const CommandTableEntry& entry : table.groups) {
    if (!groups_.emplace(ActionKey{entry.id, entry.id}, nullptr).second)
      throw std::logic_error("command table: group " + std::to_string(entry.id) + " listed twice");
  }
  for (const CommandTableEntry& entry : table.commands) {
    if (groups_.count(ActionKey{0, entry.id}) || !commands_.emplace(ActionKey{entry.group, entry.id}, nullptr).second)
      throw std::logic_error("command table: command " + std::to_string(entry.id) + " listed twice");
  }
  BuildScope scope(this);
  for (const CommandTableEntry& entry : table.groups) Fill(groups_, entry, table);
  for (const CommandTableEntry& entry : table.commands) Fill(commands_, entry, table);
}

ActionTable::~ActionTable() = default;

void ActionTable::Fill(Map& map, const CommandTableEntry& entry, const CommandTable& table) {
  std::shared_ptr<Action> action = table.create ? table.create(entry.classKey) : nullptr;
  if (!action) throw std::logic_error("command table: no factory for " + std::string(entry.classKey));
  map.find(ActionKey{0, entry.id})->second = std::move(action);
}

ActionTable* ActionTable::Building() { return building; }

std::shared_ptr<Action> ActionTable::Get(int id) const {
  if (const auto group = groups_.find(ActionKey{0, id}); group != groups_.end()) return group->second;
  if (const auto command = commands_.find(ActionKey{0, id}); command != commands_.end()) return command->second;
  return nullptr;
}

ActionRegistryEntry& ActionTable::FindEntry(int group, int id) {
  if (group == id) {
    if (const auto found = groups_.find(ActionKey{0, id}); found != groups_.end()) return *found;
  }
  return *commands_.try_emplace(ActionKey{group, id}, nullptr).first;
}

void ActionTable::NotifyWith(int group, const ActionParams& params) {
  for (Map* map : {&commands_, &groups_}) {
    for (const auto& [key, action] : *map) {
      if (key.group == group && action) action->Refresh(params);
    }
  }
}

void ActionTable::RefreshAll() {
  for (Map* map : {&commands_, &groups_}) {
    for (const auto& [key, action] : *map) {
      if (action) action->Refresh(EmptyParams);
    }
  }
  // Once more at the end: the trailing entries of the fitting and layout groups follow the state
  // that every other command has settled into.
  for (const int id : {CommandId::kFittingMenu, CommandId::kPageLayoutMenu}) {
    if (const auto action = Get(id)) action->Refresh(EmptyParams);
  }
}

std::vector<int> ActionTable::List() const {
  std::vector<int> ids;
  for (const auto& [key, action] : commands_) {
    if (key.group != key.id && action) ids.push_back(key.id);
  }
  return ids;
}

bool ActionTable::Contains(int id) const { return commands_.count(ActionKey{0, id}) != 0; }

}  // namespace Command
