#include "bitmaps/sys_mem_bitmap.h"

#include "bitmaps/row_copy.h"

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

}  // namespace Graphics
