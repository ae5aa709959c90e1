#include "cairo_print/gdi_surface_cache.h"

#include <algorithm>

#include "cairo_print/gdi_bitmap.h"

namespace Graphics {

CairoSurface GdiSurfaceCache::SurfaceOf(const std::shared_ptr<BitmapSource>& bitmap) {
  if (!bitmap) return {};
  const auto found = surfaces_.find(bitmap.get());
  if (found != surfaces_.end() && found->second.first.lock() == bitmap) return found->second.second;
  CairoSurface surface = GdiBitmap::FromSource(bitmap)->GetCairoSurface();
  if (surfaces_.size() >= pruneAt_) {
    // Bitmaps that are gone are not drawn again: their surfaces go, and the cache grows with the
    // bitmaps alive rather than with every one ever drawn.
    std::erase_if(surfaces_, [](const auto& entry) { return entry.second.first.expired(); });
    pruneAt_ = std::max<std::size_t>(64, surfaces_.size() * 2);
  }
  surfaces_[bitmap.get()] = {bitmap, surface};
  return surface;
}

}  // namespace Graphics
