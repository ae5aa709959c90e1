#include "cairo_print/gdi_surface_cache.h"

#include <algorithm>

#include "cairo_print/gdi_bitmap.h"

namespace Graphics {

namespace {
CairoSurface PlainSurfaceOf(const std::shared_ptr<BitmapSource>& bitmap) {
  return GdiBitmap::FromSource(bitmap)->GetCairoSurface();
}
}  // namespace

CairoSurface GdiSurfaceCache::SurfaceOf(const std::shared_ptr<BitmapSource>& bitmap) {
  return Find(surfaces_, bitmap, PlainSurfaceOf);
}

CairoSurface GdiSurfaceCache::InverseAlphaOf(const std::shared_ptr<BitmapSource>& bitmap) {
  return Find(inverses_, bitmap, GdiBitmap::InverseAlphaOf);
}

CairoSurface GdiSurfaceCache::LuminosityOf(const std::shared_ptr<BitmapSource>& bitmap) {
  return Find(luminosities_, bitmap, GdiBitmap::LuminosityOf);
}

CairoSurface GdiSurfaceCache::Find(Surfaces& table, const std::shared_ptr<BitmapSource>& bitmap, Make make) {
  if (!bitmap) return {};
  const auto found = table.find(bitmap.get());
  if (found != table.end() && found->second.first.lock() == bitmap) return found->second.second;
  CairoSurface surface = make(bitmap);
  if (table.size() >= pruneAt_) {
    // Bitmaps that are gone are not drawn again: their surfaces go, and the cache grows with the
    // bitmaps alive rather than with every one ever drawn.
    std::erase_if(table, [](const auto& entry) { return entry.second.first.expired(); });
    pruneAt_ = std::max<std::size_t>(64, table.size() * 2);
  }
  table[bitmap.get()] = {bitmap, surface};
  return surface;
}

}  // namespace Graphics
