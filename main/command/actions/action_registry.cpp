#include "main/command/actions/action_registry.h"

#include "main/command/actions/action_table.h"

namespace Command {

namespace {

// Built on first use; a failed build leaves nothing, and the next call builds again.
ActionTable& Registry() {
  static std::unique_ptr<ActionTable> registry;
  if (!registry) registry = std::make_unique<ActionTable>(Command::WorkspaceCommandTable());
  return *registry;
}

}  // namespace

std::shared_ptr<Action> ActionRegistry::Get(int id) { return Registry().Get(id); }

void ActionRegistry::Run(int id) { RunWith(id, EmptyParams); }

void ActionRegistry::RunWith(int id, const ActionParams& params) {
  if (const auto action = Get(id)) action->Run(params);
}

void ActionRegistry::Refresh(int id) { RefreshWith(id, EmptyParams); }

void ActionRegistry::RefreshWith(int id, const ActionParams& params) {
  if (const auto action = Get(id)) action->Refresh(params);
}

void ActionRegistry::Notify(int group) { NotifyWith(group, EmptyParams); }

void ActionRegistry::NotifyWith(int group, const ActionParams& params) { Registry().NotifyWith(group, params); }

void ActionRegistry::RefreshAll() { Registry().RefreshAll(); }

std::vector<int> ActionRegistry::List() { return Registry().List(); }

bool ActionRegistry::Contains(int id) { return Registry().Contains(id); }

ActionRegistryEntry& ActionRegistry::FindEntry(int group, int id) {
  if (ActionTable* building = ActionTable::Building()) return building->FindEntry(group, id);
  return Registry().FindEntry(group, id);
}

}  // namespace Command
