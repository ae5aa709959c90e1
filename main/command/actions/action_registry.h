#pragma once
// The process-wide registry of every command by id, built from the program's command table on
// first use and kept until exit. GUI thread only.

#include <memory>
#include <vector>

#include "main/command/actions/action.h"

namespace Command {

class ActionRegistry {
 public:
  ActionRegistry() = delete;

  // The action of the id (groups first, then commands); null for an id in neither map.
  static std::shared_ptr<Action> Get(int id);
  static void Run(int id);
  static void RunWith(int id, const ActionParams& params);
  static void Refresh(int id);
  static void RefreshWith(int id, const ActionParams& params);
  static void Notify(int group);
  static void NotifyWith(int group, const ActionParams& params);
  static void RefreshAll();
  static std::vector<int> List();
  static bool Contains(int id);
  // The entry a constructor subscribes to; while a table is being built, an entry of that table.
  static ActionRegistryEntry& FindEntry(int group, int id);
};

}  // namespace Command
