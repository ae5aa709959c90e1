#include "bitmaps/sys_mem_bitmap.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "bitmaps/row_copy.h"
#include "bitmaps/solid_color_bitmap_source.h"

namespace Graphics {

SysMemBitmap::SysMemBitmap(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY)
    : BitmapBase(size, format, dpiX, dpiY), buffer_(size, format) {}

SysMemBitmap::~SysMemBitmap() = default;

LockedData SysMemBitmap::Lock(const Rect<int>* rect, LockMode::Enum) {
  std::uint8_t* data = buffer_.GetData();
  const int bits = buffer_.GetBitsPerPixel();
  const Rect<int> whole(0, 0, buffer_.GetWidth(), buffer_.GetHeight());
  // A rectangle reaching outside the bitmap locks only the overlap, so that nothing beyond the
  // pixel memory can be reached through the lock.
  const Rect<int> area = rect ? Rect<int>::Intersect(*rect, whole) : whole;
  LockedData locked;
  locked.stride = buffer_.GetStride();
  locked.data = data + static_cast<std::ptrdiff_t>(area.top) * locked.stride +
                static_cast<std::ptrdiff_t>(static_cast<long long>(area.left) * bits / 8);
  locked.rowLength = RowBytesOf(buffer_.GetWidth() - area.left, bits);
  return locked;
}

void SysMemBitmap::ColorFill(const Rect<int>* rect, const Color& color) {
  const int width = buffer_.GetWidth();
  const bool wholeRows = !rect || (rect->left <= 0 && rect->right >= width && rect->bottom > rect->top);
  if (wholeRows && width > 0) {
    // The colour as this format stores it (raising as the common fill does for formats that
    // cannot take it): only all-zero bytes are what ZeroRows writes.
    const SolidColorBitmapSource one(Size<int>(1, 1), GetPixelFormat(), color);
    std::uint8_t bytes[16] = {};
    one.CopyToMemory(nullptr, bytes, sizeof bytes, sizeof bytes);
    if (std::all_of(std::begin(bytes), std::end(bytes), [](std::uint8_t b) { return b == 0; })) {
      buffer_.ZeroRows(rect ? rect->top : 0, rect ? rect->bottom : buffer_.GetHeight(), false);
      return;
    }
  }
  BitmapBase::ColorFill(rect, color);
}

}  // namespace Graphics
