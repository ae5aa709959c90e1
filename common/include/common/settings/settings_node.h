#pragma once
// A settings node: one key path under a root key, holding nothing open and caching nothing.

#include "common/settings/settings_root.h"
#include "platform/registry.h"

namespace Common::Settings {

using RootKey = Platform::Registry::RootKey;

class SettingsNode final : public SettingsRoot {
 public:
  // `path` is relative to the root key, components separated by "\".
  SettingsNode(RootKey root, std::wstring path);
  ~SettingsNode() = default;

  RootKey Root() const { return root_; }
  const std::wstring& Path() const { return path_; }

  void SetUInt(std::wstring_view name, std::uint32_t value) const override;
  std::uint32_t GetUInt(std::wstring_view name) const override;
  void SetBool(std::wstring_view name, bool value) const override;
  bool GetBool(std::wstring_view name) const override;
  void SetInt(std::wstring_view name, std::int32_t value) const override;
  std::int32_t GetInt(std::wstring_view name) const override;
  void SetString(std::wstring_view name, std::wstring_view value) const override;
  std::wstring GetString(std::wstring_view name) const override;
  std::string GetBinaryString(std::wstring_view name) const override;
  void SetBinary(std::wstring_view name, const std::uint8_t* data, std::size_t size) const override;
  void GetBinary(std::wstring_view name, std::unique_ptr<std::uint8_t[]>& data, std::size_t& size) const override;
  void DeleteValue(std::wstring_view name) const override;
  std::shared_ptr<ISettingsNode> GetChild(std::wstring_view name) const override;
  void DeleteChild(std::wstring_view name) const override;
  void Clear() const override;
  std::shared_ptr<std::vector<std::wstring>> GetChildNames() const override;

 private:
  Platform::Registry::Value Read(std::wstring_view name, Platform::Registry::ValueType type) const;
  void Write(std::wstring_view name, Platform::Registry::ValueType type, std::string_view data) const;

  const RootKey root_;
  const std::wstring path_;
};

// A new node for any root key and path.
std::shared_ptr<ISettingsRoot> CreateNode(RootKey root, std::wstring_view path);

}  // namespace Common::Settings
