#pragma once
// The cairo surfaces of the bitmaps a paint pass uses as masks, one per bitmap. The PDF surface
// writes a surface it has seen before as the same image, so a bitmap drawn many times (a cached
// glyph) is held and written once rather than once per drawing. A bitmap drawn as a mask is taken
// to keep its pixels from then on, as cached glyphs and decoded images do.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>

#include "cairo_print/cairo_objects.h"

namespace Graphics {

class BitmapSource;

class GdiSurfaceCache {
 public:
  // The surface of `bitmap`, made on the first use; empty when it has no cairo form.
  CairoSurface SurfaceOf(const std::shared_ptr<BitmapSource>& bitmap);
  // The complement of its alpha (GdiBitmap::InverseAlphaOf), made on the first use.
  CairoSurface InverseAlphaOf(const std::shared_ptr<BitmapSource>& bitmap);
  // Its luminosity as alpha (GdiBitmap::LuminosityOf), made on the first use.
  CairoSurface LuminosityOf(const std::shared_ptr<BitmapSource>& bitmap);

 private:
  // Keyed by address; the weak pointer tells a bitmap from a later one at the same address.
  using Surfaces = std::unordered_map<const BitmapSource*, std::pair<std::weak_ptr<BitmapSource>, CairoSurface>>;
  using Make = CairoSurface (*)(const std::shared_ptr<BitmapSource>&);
  CairoSurface Find(Surfaces& table, const std::shared_ptr<BitmapSource>& bitmap, Make make);

  Surfaces surfaces_;
  Surfaces inverses_;
  Surfaces luminosities_;
  std::size_t pruneAt_ = 64;
};

}  // namespace Graphics
