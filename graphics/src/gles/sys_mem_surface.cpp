#include "gles/sys_mem_surface.h"

#include <algorithm>

#include "base/error_texts.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {
int BytesPerPixelOf(PixelFormat::Enum format) {
  const int bits = PixelFormat::GetBitsPerPixel(format);
  return bits >= 8 ? bits / 8 : 0;
}
}  // namespace

SysMemSurface::SysMemSurface(const Size<int>& size, PixelFormat::Enum format)
    : size_(size), format_(format), bytesPerPixel_(BytesPerPixelOf(format)), pitch_(0) {
  if (size.width <= 0 || size.height <= 0 || bytesPerPixel_ == 0 || size.width > (1 << 16) || size.height > (1 << 16)) {
    throw Exception(ErrorText::FailedToCreateSurface);
  }
  pitch_ = (size.width * bytesPerPixel_ + 3) & ~3;
  try {
    pixels_.assign(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(size.height), 0);
  } catch (const std::bad_alloc&) {
    throw Exception(ErrorText::FailedToCreateSurface);
  }
}

LockedData SysMemSurface::Lock(const Rect<int>* rect) {
  if (locked_) throw Exception(ErrorText::FailedToLock);
  const Rect<int> whole(0, 0, size_.width, size_.height);
  const Rect<int> area = rect ? Rect<int>::Intersect(*rect, whole) : whole;
  locked_ = true;
  LockedData data;
  data.data = Row(area.top) + static_cast<std::ptrdiff_t>(area.left) * bytesPerPixel_;
  data.stride = pitch_;
  data.rowLength = (size_.width - area.left) * bytesPerPixel_;
  return data;
}

void SysMemSurface::Unlock() {
  if (!locked_) throw Exception(ErrorText::FailedToUnlock);
  locked_ = false;
}

}  // namespace Graphics
