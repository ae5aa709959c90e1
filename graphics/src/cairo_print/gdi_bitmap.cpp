#include "cairo_print/gdi_bitmap.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "base/cache_keys.h"
#include "base/new_shared.h"
#include "base/scoped_cache_lock.h"
#include "cairo_print/cairo_library.h"
#include "graphics/encoded_source.h"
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

// A source's copy, kept beside it: drawn again, it is the same cairo surface, which the PDF and
// PostScript surfaces write once however often it is painted.
class GdiCopyEntry : public CacheBase {
 public:
  explicit GdiCopyEntry(std::shared_ptr<GdiBitmap> copy) : copy_(std::move(copy)) {}
  const std::shared_ptr<GdiBitmap>& Get() const { return copy_; }

 private:
  std::shared_ptr<GdiBitmap> copy_;
};

std::int32_t GdiCopyKey() {
  static const std::int32_t key = NewCacheKey();
  return key;
}

void ReleaseBytes(void* closure) { delete static_cast<std::shared_ptr<const std::vector<std::uint8_t>>*>(closure); }

// The JPEG data the source was decoded from goes with the copy's surface, which the PDF and
// PostScript surfaces then embed as it is instead of the decoded pixels.
void AttachJpeg(const BitmapSource& source, cairo_surface_t* surface) {
  const std::optional<EncodedSource> encoded = FindEncodedSource(source);
  if (!encoded || encoded->mediaType != kJpegMediaType || !encoded->bytes) return;
  auto* kept = new std::shared_ptr<const std::vector<std::uint8_t>>(encoded->bytes);
  if (Cairo().cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, (*kept)->data(), (*kept)->size(), ReleaseBytes,
                                          kept) != CAIRO_STATUS_SUCCESS) {
    delete kept;
  }
}

std::shared_ptr<GdiBitmap> CopyOf(const std::shared_ptr<BitmapSource>& source) {
  auto copy = NewShared<GdiBitmap>(source->GetSize(), PixelFormat::PARGB32, source->GetDpiX(), source->GetDpiY());
  if (!copy->GetCairoSurface()) return copy;
  try {
    copy->CopyFromSource(nullptr, source, nullptr);
  } catch (const Exception&) {
    // A format that cannot be made premultiplied (a bare alpha mask) paints nothing.
    return NewShared<GdiBitmap>(Size<int>(), PixelFormat::PARGB32, source->GetDpiX(), source->GetDpiY());
  }
  AttachJpeg(*source, copy->GetCairoSurface().get());
  return copy;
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
  ScopedCacheLock lock(source);
  if (auto entry = std::dynamic_pointer_cast<GdiCopyEntry>(source->GetCache(GdiCopyKey()))) return entry->Get();
  std::shared_ptr<GdiBitmap> copy = CopyOf(source);
  source->SetCache(GdiCopyKey(), NewShared<GdiCopyEntry>(copy));
  return copy;
}

namespace {

// An alpha-only surface of `source`'s size, each sample `value` of the source's premultiplied pixel.
template <typename Value>
CairoSurface AlphaSurfaceOf(const std::shared_ptr<BitmapSource>& source, Value value) {
  const std::shared_ptr<GdiBitmap> bitmap = GdiBitmap::FromSource(source);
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
      to[static_cast<std::ptrdiff_t>(y) * toStride + x] = value(pixel);
    }
  }
  Cairo().cairo_surface_mark_dirty(alpha.get());
  return alpha;
}

}  // namespace

CairoSurface GdiBitmap::InverseAlphaOf(const std::shared_ptr<BitmapSource>& source) {
  return AlphaSurfaceOf(source, [](std::uint32_t pixel) { return static_cast<unsigned char>(255 - (pixel >> 24)); });
}

CairoSurface GdiBitmap::LuminosityOf(const std::shared_ptr<BitmapSource>& source) {
  // Premultiplied samples are the colour over black, which is what a luminosity mask measures.
  return AlphaSurfaceOf(source, [](std::uint32_t pixel) {
    const std::uint32_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
    return static_cast<unsigned char>((r * 77 + g * 150 + b * 29 + 128) >> 8);
  });
}

}  // namespace Graphics
