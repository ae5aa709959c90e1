#pragma once
// Anything that can hand out pixels: bitmaps, textures, converters. Back ends keep their converted
// copies of a source in its caches (CacheHolder) and rebuild them after NotifyChange.

#include <memory>

#include "graphics/cache_holder.h"
#include "graphics/palette.h"
#include "graphics/pixel_format.h"
#include "graphics/rect.h"
#include "graphics/size.h"

namespace Graphics {

class BitmapSource : public CacheHolder {
 public:
  BitmapSource() = default;
  BitmapSource(const BitmapSource&) = delete;
  BitmapSource& operator=(const BitmapSource&) = delete;
  // Clears the caches before the cache map and its lock go.
  virtual ~BitmapSource();

  virtual PixelFormat::Enum GetPixelFormat() const = 0;
  virtual Size<int> GetSize() const = 0;
  virtual float GetDpiX() const = 0;
  virtual float GetDpiY() const = 0;
  // Empty when the source has no palette.
  virtual std::shared_ptr<Palette> GetPalette() const = 0;
  // Copies the pixels of `rect` (the whole source when null) to `destination`, rows `stride`
  // bytes apart, writing at most `rowBytes` bytes of each row.
  virtual void CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const = 0;

  int GetWidth() const { return GetSize().width; }
  int GetHeight() const { return GetSize().height; }

  // Tells the back ends that the pixels or the palette changed: their copies are dropped.
  void NotifyChange() { ClearCaches(); }
};

}  // namespace Graphics
