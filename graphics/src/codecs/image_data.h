#pragma once
// Pixels on their way between an image file and a bitmap: rows in one of the library's pixel
// formats with an optional palette.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/bitmap_source.h"
#include "graphics/pixel_format.h"

namespace Graphics {

struct ImageData {
  PixelFormat::Enum format = PixelFormat::Undefined;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from one row to the next, rows top first
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint32_t> palette;  // straight 0xAARRGGBB; empty when none
  // The resolution the file states, in dots per inch; 0 when it states none.
  float dpiX = 0.0f;
  float dpiY = 0.0f;

  std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride); }
  const std::uint8_t* Row(int y) const {
    return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
  }
};

// The largest image the decoders accept, in pixels; larger ones fail to load rather than take
// memory on the word of a file's header.
inline constexpr long long kMaxImagePixels = 1LL << 28;

// Sets size and format and makes room for the rows (tightly packed); raises "Failed to load" for
// sizes without pixels or beyond kMaxImagePixels.
void AllocateImage(ImageData& image, PixelFormat::Enum format, long long width, long long height);

// The source's pixels, converted to `format` when it differs; the source's palette comes along.
ImageData ReadImage(const BitmapSource& source, PixelFormat::Enum format);
// The same of rows [top, top + rows) only (limited to the source): an encoder that takes rows a
// strip at a time holds a strip, not a second copy of the image.
ImageData ReadImageRows(const BitmapSource& source, PixelFormat::Enum format, int top, int rows);

[[noreturn]] void ThrowFailedToLoad();
[[noreturn]] void ThrowFailedToSave();

}  // namespace Graphics
