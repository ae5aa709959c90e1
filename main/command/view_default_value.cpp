#include "main/command/view_default_value.h"

#include <exception>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/win_ex.h"

namespace {
constexpr int kFallback = 1;
constexpr int kLargest = 4;
}  // namespace

int LoadViewDefault(std::wstring_view node, std::wstring_view value) {
  try {
    const auto root = Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath);
    const std::uint32_t stored = root->GetChild(node)->GetUInt(value);
    return stored <= kLargest ? static_cast<int>(stored) : kFallback;
  } catch (const Common::WinEx&) {
    return kFallback;
  } catch (const std::exception&) {
    return kFallback;
  }
}

void SaveViewDefault(std::wstring_view node, std::wstring_view value, int number) {
  try {
    const auto root = Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath);
    root->GetChild(node)->SetUInt(value, static_cast<std::uint32_t>(number));
  } catch (const std::exception&) {}
}
