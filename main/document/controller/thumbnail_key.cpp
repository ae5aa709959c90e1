#include "main/document/controller/thumbnail_key.h"

#include <cmath>

namespace Documents {

std::uint32_t ThumbnailKey(const std::wstring& path) {
  std::uint32_t hash = 2166136261u;
  const auto mix = [&hash](std::uint32_t unit) { hash = (hash * 16777619u) ^ unit; };
  for (const wchar_t c : path) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code >= 0x10000) {
      // Code points beyond the basic plane count as their surrogate pair.
      const std::uint32_t v = code - 0x10000;
      mix(0xD800 + (v >> 10));
      mix(0xDC00 + (v & 0x3FF));
    } else {
      mix(code);
    }
  }
  return hash;
}

ThumbnailSize FitThumbnail(float pageWidth, float pageHeight) {
  if (!(pageWidth > 0) || !(pageHeight > 0)) return {};
  const float byHeight = 150.0f / pageHeight;
  const float byWidth = 200.0f / pageWidth;
  const float scale = byHeight <= byWidth ? byHeight : byWidth;
  return {static_cast<int>(std::lround(pageWidth * scale)), static_cast<int>(std::lround(pageHeight * scale)), scale};
}

}  // namespace Documents
