#pragma once
// Integer arithmetic on 32-bit 0xAARRGGBB pixels (in memory the bytes blue, green, red, alpha),
// shared by every back end. Weights run from 1 to 256 and apply as (channel * weight) >> 8, so a
// weight of 256 leaves a channel unchanged.

#include <cstdint>

#include "graphics/size.h"

namespace Graphics {

// Per channel (a * w) >> 8 + (b * (257 - w)) >> 8, red with blue and alpha with green in one
// 32-bit word each; w = 256 gives a, w = 1 gives b. Channels never carry into each other.
inline std::uint32_t LerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  if (w == 256) return a;
  const std::uint32_t v = 257 - w;
  const std::uint32_t rb = (((a & 0x00FF00FFu) * w >> 8) & 0x00FF00FFu) + (((b & 0x00FF00FFu) * v >> 8) & 0x00FF00FFu);
  const std::uint32_t ag =
      ((((a >> 8) & 0x00FF00FFu) * w >> 8) & 0x00FF00FFu) + ((((b >> 8) & 0x00FF00FFu) * v >> 8) & 0x00FF00FFu);
  return ag << 8 | rb;
}

// Every channel (alpha included) times w, shifted right by 8.
inline std::uint32_t ScalePixel(std::uint32_t p, std::uint32_t w) {
  if (w == 256) return p;
  const std::uint32_t rb = ((p & 0x00FF00FFu) * w >> 8) & 0x00FF00FFu;
  const std::uint32_t ag = (((p >> 8) & 0x00FF00FFu) * w >> 8) & 0x00FF00FFu;
  return ag << 8 | rb;
}

// Straight to premultiplied: red, green and blue times (alpha + 1), shifted right by 8; alpha kept.
inline std::uint32_t PremultiplyPixel(std::uint32_t p) {
  const std::uint32_t k = (p >> 24) + 1;
  if (k == 256) return p;
  return ScalePixel(p | 0xFF000000u, k);
}

// Premultiplied to straight: red, green and blue times 256 / (alpha + 1), truncated, low 8 bits.
inline std::uint32_t UnpremultiplyPixel(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  const std::uint32_t r = ((((p >> 16) & 0xFFu) << 8) / (a + 1)) & 0xFFu;
  const std::uint32_t g = ((((p >> 8) & 0xFFu) << 8) / (a + 1)) & 0xFFu;
  const std::uint32_t b = (((p & 0xFFu) << 8) / (a + 1)) & 0xFFu;
  return a << 24 | r << 16 | g << 8 | b;
}

// (green * 151 + red * 77 + blue * 28) >> 8.
inline std::uint32_t GreyOf(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (g * 151 + r * 77 + b * 28) >> 8;
}

// The weight of an opacity: round(opacity * 255) + 1 with halves to even, opacity limited to
// 0..1 (not-a-number counts as 0).
std::uint32_t OpacityWeight(float opacity);

// One output pixel (x, y) of the half-size picture of a 24-bit or 32-bit source: each channel the
// mean (rounded down) of the 2 x 2 block at (2x, 2y), reusing the left column or the upper row
// where the block reaches past the source's right or bottom edge. `source` is the first row,
// `output` the output row; the pixel is written at column x.
void DownsampleRow24(const std::uint8_t* source, const Size<int>& sourceSize, int sourceStride, int x, int y,
                     std::uint8_t* output);
void DownsampleRow32(const std::uint8_t* source, const Size<int>& sourceSize, int sourceStride, int x, int y,
                     std::uint8_t* output);
// Raises "Bad format for downsampling".
[[noreturn]] void ThrowBadDownsampleFormat();

}  // namespace Graphics
