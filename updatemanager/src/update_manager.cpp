#include "updatemanager/update_manager.h"

#include <cassert>

#include "common/settings/settings_values.h"

namespace UpdateManager {

UpdateManager::UpdateManager(std::shared_ptr<ICheckForUpdatesProcces> policy) : m_UpdatePolicy(std::move(policy)) {
  assert(m_UpdatePolicy);
}

void UpdateManager::AddUpdater(std::shared_ptr<UpdaterBase> updater) {
  assert(updater);
  if (updater) m_Updaters.push_back(std::move(updater));
}

bool UpdateManager::Run() {
  if (!m_UpdatePolicy || m_Updaters.empty()) return false;
  return m_UpdatePolicy->Process(m_Updaters.cbegin(), m_Updaters.cend());
}

bool IsAutomaticUpdateAllowed() {
  try {
    return Common::Settings::ReadAllowAutomaticUpdates();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace UpdateManager
