#include "common/settings/root_accessor.h"

#include <mutex>
#include <string>

#include "common/settings/settings_node.h"

namespace Common::Settings {

std::shared_ptr<ISettingsRoot> GetRoot(std::wstring_view path) {
  static std::mutex lock;
  static std::wstring currentPath;
  static std::shared_ptr<ISettingsRoot> currentRoot;
  std::lock_guard guard(lock);
  if (!currentRoot || path != currentPath) {
    currentRoot = CreateNode(RootKey::CurrentUser, path);
    currentPath = path;
  }
  return currentRoot;
}

}  // namespace Common::Settings
