#pragma once
// An image received by native transfer: plain pixels, rows top to bottom, each row
// `bytesPerLine` bytes with nothing after the last pixel's byte.
//   bitsPerPixel 1:  packed, the leftmost pixel in the top bit; a set bit is black.
//   bitsPerPixel 8:  grey, 0 black to 255 white.
//   bitsPerPixel 24: red, green, blue.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scanbridge/scanbridge_export.h"

namespace Twain {

struct SCANBRIDGE_EXPORT Bitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::size_t bytesPerLine = 0;
  std::vector<std::uint8_t> pixels;
};

}  // namespace Twain
