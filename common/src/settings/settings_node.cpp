#include "common/settings/settings_node.h"

#include <cstring>

#include "stored_value.h"

namespace Common::Settings {

namespace Reg = Platform::Registry;
using Reg::ValueType;

SettingsNode::SettingsNode(RootKey root, std::wstring path) : root_(root), path_(std::move(path)) {}

Reg::Value SettingsNode::Read(std::wstring_view name, ValueType type) const {
  Reg::Value value;
  KELO_CHECK_REGISTRY(Reg::QueryValue(root_, path_, name, value));
  if (value.type != type) KELO_THROW_WIN32(Platform::Error::InvalidAccess);
  return value;
}

void SettingsNode::Write(std::wstring_view name, ValueType type, std::string_view data) const {
  // The type test and the write are one transaction: a value of another type stays as it is.
  KELO_CHECK_REGISTRY(Reg::SetValue(root_, path_, name, type, data, Reg::TypeRule::KeepStoredType));
}

void SettingsNode::SetUInt(std::wstring_view name, std::uint32_t value) const {
  Write(name, ValueType::Dword, Reg::DwordData(value));
}

std::uint32_t SettingsNode::GetUInt(std::wstring_view name) const {
  return Detail::DwordOf(Read(name, ValueType::Dword));
}

void SettingsNode::SetBool(std::wstring_view name, bool value) const { SetUInt(name, value ? 1 : 0); }

bool SettingsNode::GetBool(std::wstring_view name) const { return GetUInt(name) != 0; }

void SettingsNode::SetInt(std::wstring_view name, std::int32_t value) const {
  SetUInt(name, static_cast<std::uint32_t>(value));
}

std::int32_t SettingsNode::GetInt(std::wstring_view name) const { return static_cast<std::int32_t>(GetUInt(name)); }

void SettingsNode::SetString(std::wstring_view name, std::wstring_view value) const {
  Write(name, ValueType::String, Reg::StringData(value));
}

std::wstring SettingsNode::GetString(std::wstring_view name) const {
  return Reg::TextOfData(Read(name, ValueType::String).data);
}

std::string SettingsNode::GetBinaryString(std::wstring_view name) const { return Read(name, ValueType::Binary).data; }

void SettingsNode::SetBinary(std::wstring_view name, const std::uint8_t* data, std::size_t size) const {
  if (!data && size != 0) KELO_THROW_WIN32(Platform::Error::InvalidParameter);
  Write(name, ValueType::Binary, std::string_view(reinterpret_cast<const char*>(data), size));
}

void SettingsNode::GetBinary(std::wstring_view name, std::unique_ptr<std::uint8_t[]>& data, std::size_t& size) const {
  std::string bytes = GetBinaryString(name);
  data.reset();
  size = bytes.size();
  if (bytes.empty()) return;
  data = std::make_unique<std::uint8_t[]>(bytes.size());
  std::memcpy(data.get(), bytes.data(), bytes.size());
}

void SettingsNode::DeleteValue(std::wstring_view name) const {
  KELO_CHECK_REGISTRY(Reg::DeleteValue(root_, path_, name));
}

std::shared_ptr<ISettingsNode> SettingsNode::GetChild(std::wstring_view name) const {
  // A node on the root key itself has an empty path; its children start without a separator.
  std::wstring path = path_.empty() ? std::wstring(name) : path_ + L"\\" + std::wstring(name);
  return std::make_shared<SettingsNode>(root_, std::move(path));
}

void SettingsNode::DeleteChild(std::wstring_view name) const {
  if (name.find(L'\\') != std::wstring_view::npos) KELO_THROW_WIN32(Platform::Error::InvalidData);
  if (name.empty()) return;
  std::wstring path = path_.empty() ? std::wstring(name) : path_ + L"\\" + std::wstring(name);
  Platform::ErrorCode code = Reg::DeleteTree(root_, path);
  if (code != Platform::Error::Success && code != Platform::Error::FileNotFound) KELO_THROW_WIN32(code);
}

void SettingsNode::Clear() const { KELO_CHECK_REGISTRY(Reg::ClearKey(root_, path_)); }

std::shared_ptr<std::vector<std::wstring>> SettingsNode::GetChildNames() const {
  std::vector<std::wstring> names;
  KELO_CHECK_REGISTRY(Reg::EnumSubKeys(root_, path_, names));
  if (names.empty()) return nullptr;
  return std::make_shared<std::vector<std::wstring>>(std::move(names));
}

std::shared_ptr<ISettingsRoot> CreateNode(RootKey root, std::wstring_view path) {
  return std::make_shared<SettingsNode>(root, std::wstring(path));
}

}  // namespace Common::Settings
