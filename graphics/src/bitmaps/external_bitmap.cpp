#include "bitmaps/external_bitmap.h"

#include "bitmaps/row_copy.h"

namespace Graphics {

ExternalBitmap::ExternalBitmap(std::uint8_t* data, int stride, const Size<int>& size, PixelFormat::Enum format,
                               float dpiX, float dpiY)
    : BitmapBase(size, format, dpiX, dpiY), data_(data), stride_(stride) {}

LockedData ExternalBitmap::Lock(const Rect<int>* rect, LockMode::Enum) {
  const Size<int> size = GetSize();
  const int bits = PixelFormat::GetBitsPerPixel(GetPixelFormat());
  const Rect<int> whole(0, 0, size.width, size.height);
  // Only the overlap is locked, so nothing outside the caller's memory can be reached.
  const Rect<int> area = rect ? Rect<int>::Intersect(*rect, whole) : whole;
  LockedData locked;
  locked.stride = stride_;
  locked.data = data_ + static_cast<std::ptrdiff_t>(area.top) * stride_ +
                static_cast<std::ptrdiff_t>(static_cast<long long>(area.left) * bits / 8);
  locked.rowLength = RowBytesOf(size.width - area.left, bits);
  return locked;
}

}  // namespace Graphics
