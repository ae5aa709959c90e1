#pragma once
// What the installer knows of the installed components: their ids by index and where a product
// put each one. The component lookups walk one of these; tests give them a list of their own.

#include <cstddef>
#include <optional>
#include <string>

namespace Aidwarden {

class ComponentDatabase {
 public:
  virtual ~ComponentDatabase() = default;

  // The component id at `index` (a braced GUID in upper case), nothing past the last component.
  virtual std::optional<std::wstring> ComponentId(std::size_t index) const = 0;
  // The key path of a component of a product as the installer keeps it; empty when it has none.
  virtual std::wstring ComponentPath(const std::wstring& productCode, const std::wstring& componentId) const = 0;
};

}  // namespace Aidwarden
