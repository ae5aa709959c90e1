#include "main/command/settings/view_default_value.h"

#include <exception>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_read.h"
#include "common/win_ex.h"

namespace Command {

namespace {
constexpr int kFallback = 1;
constexpr int kLargest = 4;
}  // namespace

int LoadViewDefault(std::wstring_view node, std::wstring_view value) {
  const auto root = Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath);
  const std::uint32_t stored = Common::Settings::ReadUInt(root->GetChild(node), value).value_or(kFallback);
  return stored <= kLargest ? static_cast<int>(stored) : kFallback;
}

void SaveViewDefault(std::wstring_view node, std::wstring_view value, int number) {
  try {
    const auto root = Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath);
    root->GetChild(node)->SetUInt(value, static_cast<std::uint32_t>(number));
  } catch (const Common::WinEx&) {
    // A refused write costs only the next start's default.
  } catch (const std::exception&) {}
}

}  // namespace Command
