#include "bitmaps/pixel_buffer.h"

#include <climits>
#include <cstdlib>

#include "bitmaps/row_copy.h"
#include "graphics/graphics_base.h"

namespace Graphics {

namespace {
// The padded row length, or -1 when the size or format cannot describe memory.
long long StrideOf(int width, int bitsPerPixel) {
  if (width < 0 || bitsPerPixel <= 0) return -1;
  const long long bytes = (static_cast<long long>(width) * bitsPerPixel + 7) / 8;
  return (bytes + 15) / 16 * 16;
}
}  // namespace

PixelBuffer::PixelBuffer(const Size<int>& size, PixelFormat::Enum format)
    : width_(size.width), height_(size.height), bitsPerPixel_(PixelFormat::GetBitsPerPixel(format)) {
  const long long stride = StrideOf(width_, bitsPerPixel_);
  stride_ = stride < 0 || stride > INT_MAX ? 0 : static_cast<int>(stride);
}

PixelBuffer::~PixelBuffer() { std::free(data_); }

int PixelBuffer::GetRowBytes() const { return RowBytesOf(width_, bitsPerPixel_); }

std::uint8_t* PixelBuffer::GetData() {
  if (data_) return data_;
  const long long stride = StrideOf(width_, bitsPerPixel_);
  if (stride < 0 || stride > INT_MAX || height_ < 0) ThrowOutOfMemory();
  const unsigned long long bytes = static_cast<unsigned long long>(stride) * static_cast<unsigned long long>(height_);
  if (bytes > static_cast<unsigned long long>(LLONG_MAX)) ThrowOutOfMemory();
  // A block of at least 16 bytes, so that an empty bitmap still has an address.
  data_ = static_cast<std::uint8_t*>(std::aligned_alloc(16, bytes == 0 ? 16 : static_cast<std::size_t>(bytes)));
  if (!data_) ThrowOutOfMemory();
  return data_;
}

}  // namespace Graphics
