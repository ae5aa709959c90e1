#include "platform/resources.h"

#include "platform/unicode_library.h"

namespace Platform {

bool ResourceNamesEqual(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const UnicodeLibrary& icu = Unicode();
    if (icu.u_foldCase(static_cast<UChar32>(a[i]), U_FOLD_CASE_DEFAULT) !=
        icu.u_foldCase(static_cast<UChar32>(b[i]), U_FOLD_CASE_DEFAULT))
      return false;
  }
  return true;
}

std::optional<std::span<const std::uint8_t>> Resources::Find(std::wstring_view type, std::wstring_view name) const {
  for (const ResourceEntry& entry : entries_) {
    if (ResourceNamesEqual(entry.name, name) && ResourceNamesEqual(entry.type, type))
      return std::span<const std::uint8_t>(entry.data, entry.size);
  }
  return std::nullopt;
}

}  // namespace Platform
