#pragma once
// A glyph's coverage in device pixels, made once and laid many times: the paint of every pixel
// (0 to 255, as a fill's coverage), row by row, with the mask's top-left pixel given relative to
// the whole pixel the glyph's origin falls in. Never changed once made, so any thread may read it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Graphics {

struct GlyphMask {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> paint;  // row by row

  std::size_t Bytes() const { return paint.size() + sizeof(GlyphMask); }
};

}  // namespace Graphics
