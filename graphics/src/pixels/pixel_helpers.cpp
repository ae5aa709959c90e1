#include "pixels/pixel_helpers.h"

#include <cstring>

#include "base/error_texts.h"
#include "graphics/exception.h"
#include "types/float_math.h"

namespace Graphics {

std::uint32_t OpacityWeight(float opacity) {
  if (!(opacity > 0.0f)) opacity = 0.0f;
  if (opacity > 1.0f) opacity = 1.0f;
  return static_cast<std::uint32_t>(FloatMath::RoundHalfEvenToInt(opacity * 255.0f)) + 1;
}

namespace {
// The four source pixels' offsets of output pixel (x, y): left and right column, upper and lower row.
struct Block {
  const std::uint8_t* upper;
  const std::uint8_t* lower;
  int left;
  int right;
};

Block BlockOf(const std::uint8_t* source, const Size<int>& size, int stride, int x, int y, int bytesPerPixel) {
  const int column = 2 * x;
  const int row = 2 * y;
  Block block;
  block.upper = source + static_cast<std::ptrdiff_t>(row) * stride;
  block.lower = row + 1 < size.height ? block.upper + stride : block.upper;
  block.left = column * bytesPerPixel;
  block.right = column + 1 < size.width ? block.left + bytesPerPixel : block.left;
  return block;
}

std::uint32_t Load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
}  // namespace

void DownsampleRow24(const std::uint8_t* source, const Size<int>& sourceSize, int sourceStride, int x, int y,
                     std::uint8_t* output) {
  const Block b = BlockOf(source, sourceSize, sourceStride, x, y, 3);
  std::uint8_t* out = output + 3 * x;
  for (int c = 0; c < 3; ++c) {
    const unsigned sum = b.upper[b.left + c] + b.upper[b.right + c] + b.lower[b.left + c] + b.lower[b.right + c];
    out[c] = static_cast<std::uint8_t>(sum >> 2);
  }
}

void DownsampleRow32(const std::uint8_t* source, const Size<int>& sourceSize, int sourceStride, int x, int y,
                     std::uint8_t* output) {
  const Block b = BlockOf(source, sourceSize, sourceStride, x, y, 4);
  const std::uint32_t p[4] = {Load32(b.upper + b.left), Load32(b.upper + b.right), Load32(b.lower + b.left),
                              Load32(b.lower + b.right)};
  // Each half-word lane holds a sum of four bytes (at most 1020), so red with blue and alpha with
  // green add up without carrying into each other.
  std::uint32_t rb = 0;
  std::uint32_t ag = 0;
  for (std::uint32_t v : p) {
    rb += v & 0x00FF00FFu;
    ag += (v >> 8) & 0x00FF00FFu;
  }
  const std::uint32_t result = ((ag >> 2) & 0x00FF00FFu) << 8 | ((rb >> 2) & 0x00FF00FFu);
  std::memcpy(output + 4 * x, &result, 4);
}

void ThrowBadDownsampleFormat() { throw Exception(ErrorText::BadFormatForDownsampling); }

}  // namespace Graphics
