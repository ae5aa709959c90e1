#pragma once
// One update check: a mode and the updaters it walks, in the order they were added.

#include <memory>

#include "updatemanager/check_for_updates_process.h"

namespace UpdateManager {

class UpdateManager {
 public:
  explicit UpdateManager(std::shared_ptr<ICheckForUpdatesProcces> policy);

  void AddUpdater(std::shared_ptr<UpdaterBase> updater);
  // The mode's answer over the updaters; false without asking it when there are none.
  bool Run();

 private:
  std::shared_ptr<ICheckForUpdatesProcces> m_UpdatePolicy;
  Updaters m_Updaters;
};

// The settings' "allow automatic updates"; false when it is missing or unreadable.
bool IsAutomaticUpdateAllowed();

}  // namespace UpdateManager
