#pragma once
// The value and child operations of one settings key.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Common::Settings {

// Every operation opens the key, does one thing and lets it go, so a node stays valid when its
// key is deleted or created again. Failures raise Common::WinEx: code 2 for a missing key or
// value, 12 when the stored value has another type than the operation (reads and writes alike;
// a refused write changes nothing). Writes create the key and any missing keys above it.
class ISettingsNode {
 public:
  virtual void SetUInt(std::wstring_view name, std::uint32_t value) const = 0;
  virtual std::uint32_t GetUInt(std::wstring_view name) const = 0;
  // Stored as the number 1 or 0; any number other than 0 reads as true.
  virtual void SetBool(std::wstring_view name, bool value) const = 0;
  virtual bool GetBool(std::wstring_view name) const = 0;
  virtual void SetInt(std::wstring_view name, std::int32_t value) const = 0;
  virtual std::int32_t GetInt(std::wstring_view name) const = 0;
  virtual void SetString(std::wstring_view name, std::wstring_view value) const = 0;
  // The text up to its first NUL; stored text without one is read whole.
  virtual std::wstring GetString(std::wstring_view name) const = 0;
  // The raw bytes of a binary value.
  virtual std::string GetBinaryString(std::wstring_view name) const = 0;
  virtual void SetBinary(std::wstring_view name, const std::uint8_t* data, std::size_t size) const = 0;
  // A binary value in a new buffer; an empty value gives no buffer and size 0.
  virtual void GetBinary(std::wstring_view name, std::unique_ptr<std::uint8_t[]>& data, std::size_t& size) const = 0;
  // Deletes a value whatever its type.
  virtual void DeleteValue(std::wstring_view name) const = 0;
  // The node of this path, "\" and `name` under the same root key; the name is not checked and
  // may itself hold "\".
  virtual std::shared_ptr<ISettingsNode> GetChild(std::wstring_view name) const = 0;
  // Deletes a child key with everything below it. A name holding "\" raises code 13 and deletes
  // nothing; an empty name or a missing child does nothing.
  virtual void DeleteChild(std::wstring_view name) const = 0;
  // Deletes every sub-key tree and every value of this key; the key itself stays.
  virtual void Clear() const = 0;
  // Names of the direct sub-keys in enumeration order; no list at all when there are none.
  virtual std::shared_ptr<std::vector<std::wstring>> GetChildNames() const = 0;

 protected:
  // Nodes are owned through shared pointers made for the concrete class.
  ~ISettingsNode() = default;
};

}  // namespace Common::Settings
