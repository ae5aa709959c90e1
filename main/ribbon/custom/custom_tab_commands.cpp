/*
 * Converts the Custom tab's command ids between the ribbon's signed ints and the settings'
 * unsigned 32-bit values, keeping order and duplicates both ways, while the settings functions do
 * the reading and writing.
 */
#include "main/ribbon/custom/custom_tab_commands.h"

#include <cstdint>

#include "common/settings/settings_values.h"

namespace Ribbon {

std::vector<int> LoadCustomTabCommands() {
  std::vector<int> commands;
  for (const std::uint32_t id : Common::Settings::ReadCustomTab()) commands.push_back(static_cast<int>(id));
  return commands;
}

void SaveCustomTabCommands(const std::vector<int>& commands) {
  std::vector<std::uint32_t> ids;
  ids.reserve(commands.size());
  for (const int id : commands) ids.push_back(static_cast<std::uint32_t>(id));
  // The settings' writer lets a failure pass quietly.
  Common::Settings::WriteCustomTab(ids);
}

}  // namespace Ribbon
