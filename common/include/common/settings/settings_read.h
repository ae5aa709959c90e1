#pragma once
// The one way to read a value of a settings node outside the settings code itself.
//
// A missing node, key or value, a value of another type and a store that cannot be read all give
// no value, never an exception: the caller's default applies (`ReadUInt(node, name).value_or(1)`).
// scripts/check-settings-reads finds reads that go around these.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/i_settings_node.h"

namespace Common::Settings {

std::optional<std::uint32_t> ReadUInt(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name);
std::optional<std::int32_t> ReadInt(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name);
std::optional<bool> ReadBool(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name);
std::optional<std::wstring> ReadString(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name);
std::optional<std::string> ReadBinary(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name);
// Names of the direct sub-keys in enumeration order; empty for none and for a key that cannot be read.
std::vector<std::wstring> ReadChildNames(const std::shared_ptr<ISettingsNode>& node);

}  // namespace Common::Settings
