#pragma once
// Data files compiled into a module: every file in a module's resources/<TYPE>/ folder becomes the
// resource of that type named after the file (without its extension); a file in a folder below it
// is named by its path under the type folder, "/" first and extension kept ("/html/main.htm"). The build step
// (kelo_add_resources in cmake/) writes the table of a module and a function that returns it;
// lookups compare types and names without regard to case, as the system's resource names do.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Platform {

// One compiled-in file. The bytes are followed by a zero byte that `size` does not count.
struct ResourceEntry {
  std::wstring_view type;
  std::wstring_view name;
  const std::uint8_t* data;
  std::size_t size;
};

class Resources {
 public:
  constexpr explicit Resources(std::span<const ResourceEntry> entries) : entries_(entries) {}

  // The bytes of the resource, which live as long as the module; nothing when the module has no
  // resource of that type and name.
  std::optional<std::span<const std::uint8_t>> Find(std::wstring_view type, std::wstring_view name) const;

  std::span<const ResourceEntry> Entries() const { return entries_; }

 private:
  std::span<const ResourceEntry> entries_;
};

// Case-insensitive comparison of resource types and names (Unicode simple case folding).
bool ResourceNamesEqual(std::wstring_view a, std::wstring_view b);

}  // namespace Platform
