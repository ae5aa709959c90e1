#pragma once
// The print back end's bitmap: its pixels live in a cairo image surface, so that cairo paints it
// as it is. Premultiplied ARGB is cairo's ARGB32 and RGB is its RGB24 (the same bytes), so nothing
// is converted on the way to the device; other formats have no cairo counterpart and get no
// pixels (Lock gives a null address, and painting the bitmap paints nothing).

#include <memory>

#include "cairo_print/cairo_objects.h"
#include "graphics/bitmap_base.h"

namespace Graphics {

class BitmapSource;

class GdiBitmap : public BitmapBase {
 public:
  GdiBitmap(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY);
  ~GdiBitmap() override;

  std::shared_ptr<Palette> GetPalette() const override { return palette_; }
  void SetPalette(std::shared_ptr<Palette> palette) override { palette_ = std::move(palette); }
  LockedData Lock(const Rect<int>* rect, LockMode::Enum mode) override;
  void Unlock() override;

  // Empty for a format without a cairo counterpart.
  const CairoSurface& GetCairoSurface() const { return surface_; }

  // `source` as a GDI bitmap: itself when it is one, else a premultiplied copy of it (without pixels
  // when the source cannot be converted).
  static std::shared_ptr<GdiBitmap> FromSource(const std::shared_ptr<BitmapSource>& source);
  // The complement of `source`'s alpha as an alpha-only surface: a mask whose set samples mask
  // the paint out (an image mask), which cairo writes as an image mask when its samples are whole.
  // Empty when the source has no cairo form.
  static CairoSurface InverseAlphaOf(const std::shared_ptr<BitmapSource>& source);
  // `source`'s luminosity over black as an alpha-only surface: a soft mask of luminosity (an
  // image's SMask), which cairo writes as a soft mask image. Empty as above.
  static CairoSurface LuminosityOf(const std::shared_ptr<BitmapSource>& source);

 private:
  CairoSurface surface_;
  std::shared_ptr<Palette> palette_;
  bool locked_ = false;
};

}  // namespace Graphics
