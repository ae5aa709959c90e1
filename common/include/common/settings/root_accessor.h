#pragma once
// The process-wide root node of the settings key of the current user.

#include <memory>
#include <string_view>

#include "common/settings/i_settings_root.h"

namespace Common::Settings {

// The node for `path` under the current user's root key. Calls with the path of the previous
// call share one node; another path makes a new node, and the previous one lives on for those
// who still hold it. Safe from any thread.
std::shared_ptr<ISettingsRoot> GetRoot(std::wstring_view path);

}  // namespace Common::Settings
