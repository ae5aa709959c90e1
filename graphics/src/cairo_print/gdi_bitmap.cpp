#include "cairo_print/gdi_bitmap.h"

#include <cstdint>
#include <cstring>

#include "base/new_shared.h"
#include "cairo_print/cairo_library.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {
cairo_format_t CairoFormatOf(PixelFormat::Enum format) {
  switch (format) {
    case PixelFormat::PARGB32: return CAIRO_FORMAT_ARGB32;
    case PixelFormat::RGB32: return CAIRO_FORMAT_RGB24;
    default: return CAIRO_FORMAT_INVALID;
  }
}
}  // namespace

GdiBitmap::GdiBitmap(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY)
    : BitmapBase(size, format, dpiX, dpiY) {
  const cairo_format_t cairoFormat = CairoFormatOf(format);
  if (cairoFormat == CAIRO_FORMAT_INVALID || size.width <= 0 || size.height <= 0) return;
  surface_ = AdoptSurface(Cairo().cairo_image_surface_create(cairoFormat, size.width, size.height));
  if (Cairo().cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) surface_.reset();
}

GdiBitmap::~GdiBitmap() = default;

LockedData GdiBitmap::Lock(const Rect<int>* rect, LockMode::Enum) {
  LockedData locked;
  if (!surface_) return locked;
  Cairo().cairo_surface_flush(surface_.get());
  const Rect<int> whole(0, 0, GetSize().width, GetSize().height);
  const Rect<int> area = rect ? Rect<int>::Intersect(*rect, whole) : whole;
  locked.stride = Cairo().cairo_image_surface_get_stride(surface_.get());
  locked.data = Cairo().cairo_image_surface_get_data(surface_.get()) +
                static_cast<std::ptrdiff_t>(area.top) * locked.stride + static_cast<std::ptrdiff_t>(area.left) * 4;
  locked.rowLength = (whole.right - area.left) * 4;
  locked_ = true;
  return locked;
}

void GdiBitmap::Unlock() {
  // Whatever was written through the lock is new to cairo.
  if (surface_ && locked_) Cairo().cairo_surface_mark_dirty(surface_.get());
  locked_ = false;
}

std::shared_ptr<GdiBitmap> GdiBitmap::FromSource(const std::shared_ptr<BitmapSource>& source) {
  if (auto gdi = std::dynamic_pointer_cast<GdiBitmap>(source)) return gdi;
  auto copy = NewShared<GdiBitmap>(source->GetSize(), PixelFormat::PARGB32, source->GetDpiX(), source->GetDpiY());
  if (!copy->GetCairoSurface()) return copy;
  try {
    copy->CopyFromSource(nullptr, source, nullptr);
  } catch (const Exception&) {
    // A format that cannot be made premultiplied (a bare alpha mask) paints nothing.
    return NewShared<GdiBitmap>(Size<int>(), PixelFormat::PARGB32, source->GetDpiX(), source->GetDpiY());
  }
  return copy;
}

CairoSurface GdiBitmap::InverseAlphaOf(const std::shared_ptr<BitmapSource>& source) {
  const std::shared_ptr<GdiBitmap> bitmap = FromSource(source);
  if (!bitmap || !bitmap->GetCairoSurface()) return {};
  cairo_surface_t* image = bitmap->GetCairoSurface().get();
  Cairo().cairo_surface_flush(image);
  const int width = Cairo().cairo_image_surface_get_width(image);
  const int height = Cairo().cairo_image_surface_get_height(image);
  CairoSurface alpha = AdoptSurface(Cairo().cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  if (Cairo().cairo_surface_status(alpha.get()) != CAIRO_STATUS_SUCCESS) return {};
  const unsigned char* from = Cairo().cairo_image_surface_get_data(image);
  unsigned char* to = Cairo().cairo_image_surface_get_data(alpha.get());
  if (!from || !to) return {};
  const int fromStride = Cairo().cairo_image_surface_get_stride(image);
  const int toStride = Cairo().cairo_image_surface_get_stride(alpha.get());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, from + static_cast<std::ptrdiff_t>(y) * fromStride + x * 4, sizeof pixel);
      to[static_cast<std::ptrdiff_t>(y) * toStride + x] = static_cast<unsigned char>(255 - (pixel >> 24));
    }
  }
  Cairo().cairo_surface_mark_dirty(alpha.get());
  return alpha;
}

}  // namespace Graphics
