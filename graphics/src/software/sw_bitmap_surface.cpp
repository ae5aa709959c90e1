#include "software/sw_bitmap_surface.h"

#include "graphics/exception.h"
#include "software/sw_bitmap_cache.h"

namespace Graphics {

namespace {
bool IsDrawable(PixelFormat::Enum format) { return format == PixelFormat::PARGB32 || format == PixelFormat::RGB32; }
}  // namespace

SwBitmapSurface::SwBitmapSurface(std::shared_ptr<Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}

std::shared_ptr<BitmapBase> SwBitmapSurface::GetDrawingBitmap() {
  if (auto cached = GetCachedBitmap(*bitmap_)) return cached;
  if (IsDrawable(bitmap_->GetPixelFormat())) return bitmap_->GetImplementation();
  return GetCachedCopy(bitmap_, PixelFormat::PARGB32);
}

void SwBitmapSurface::Present() {
  if (!IsDrawable(bitmap_->GetPixelFormat())) {
    auto cached = GetCachedBitmap(*bitmap_);
    if (!cached) throw Exception("Bitmap is not cached");
    bitmap_->GetImplementation()->CopyFromSource(nullptr, cached, nullptr);
  }
  bitmap_->NotifyChange();
}

}  // namespace Graphics
