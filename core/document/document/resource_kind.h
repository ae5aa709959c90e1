#pragma once
// The seven kinds of named page resource. The same code selects a page's resource map, the
// document repository's kind store and the key of a /Resources dictionary.

#include <cstdint>
#include <string_view>

namespace Core {

enum ResourceKind : std::int32_t {
  ERK_ExtGState = 0,
  ERK_ColorSpace = 1,
  ERK_Pattern = 2,
  ERK_Shading = 3,
  ERK_XObject = 4,
  ERK_Font = 5,
  ERK_Properties = 6,
};

inline constexpr std::int32_t kResourceKindCount = 7;

inline constexpr bool IsResourceKind(std::int32_t kind) { return kind >= 0 && kind < kResourceKindCount; }

// The key of the kind in a /Resources dictionary; empty outside the seven kinds.
inline constexpr std::string_view ResourceKindKey(std::int32_t kind) {
  constexpr std::string_view keys[kResourceKindCount] = {"ExtGState", "ColorSpace", "Pattern",   "Shading",
                                                         "XObject",   "Font",       "Properties"};
  return IsResourceKind(kind) ? keys[kind] : std::string_view();
}

}  // namespace Core
