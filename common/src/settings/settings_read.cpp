#include "common/settings/settings_read.h"

#include "read_or.h"

namespace Common::Settings {

namespace {

template <class T, class Read>
std::optional<T> ReadValue(const std::shared_ptr<ISettingsNode>& node, Read&& read) {
  if (!node) return std::nullopt;
  return Detail::ReadOr(std::optional<T>(), [&] { return std::optional<T>(read(*node)); });
}

}  // namespace

std::optional<std::uint32_t> ReadUInt(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name) {
  return ReadValue<std::uint32_t>(node, [&](const ISettingsNode& at) { return at.GetUInt(name); });
}

std::optional<std::int32_t> ReadInt(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name) {
  return ReadValue<std::int32_t>(node, [&](const ISettingsNode& at) { return at.GetInt(name); });
}

std::optional<bool> ReadBool(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name) {
  return ReadValue<bool>(node, [&](const ISettingsNode& at) { return at.GetBool(name); });
}

std::optional<std::wstring> ReadString(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name) {
  return ReadValue<std::wstring>(node, [&](const ISettingsNode& at) { return at.GetString(name); });
}

std::optional<std::string> ReadBinary(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name) {
  return ReadValue<std::string>(node, [&](const ISettingsNode& at) { return at.GetBinaryString(name); });
}

std::vector<std::wstring> ReadChildNames(const std::shared_ptr<ISettingsNode>& node) {
  const auto names = ReadValue<std::shared_ptr<std::vector<std::wstring>>>(
      node, [](const ISettingsNode& at) { return at.GetChildNames(); });
  if (!names || !*names) return {};
  return **names;
}

}  // namespace Common::Settings
