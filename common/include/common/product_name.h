#pragma once
// The product's name as users see it: window titles and message captions, the settings root,
// the instance lock, the author and creator of the documents it makes, the folder of its files.
// Texts that name the product are joined from it (common/joined_text.h).

#include <cstddef>

#include "common/joined_text.h"

namespace Common {

inline constexpr char kProductName[] = "Kelo PDF 5";
inline constexpr wchar_t kProductNameW[] = L"Kelo PDF 5";

// The name in front of a caption that does not name the product.
inline constexpr auto kProductCaptionPrefixW = JoinText(kProductNameW, L" - ");

// The folder, inside the user's documents folder, of the documents the product saves unasked.
inline constexpr auto kProductFilesFolder = JoinText(kProductName, " Files");

namespace Detail {
consteval bool SameProductName() {
  if (sizeof kProductName != sizeof kProductNameW / sizeof(wchar_t)) return false;
  for (std::size_t i = 0; i < sizeof kProductName; ++i)
    if (static_cast<wchar_t>(kProductName[i]) != kProductNameW[i]) return false;
  return true;
}
}  // namespace Detail
static_assert(Detail::SameProductName(), "the narrow and the wide name spell the same ASCII text");

}  // namespace Common
