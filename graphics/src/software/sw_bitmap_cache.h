#pragma once
// The software back end's entry in a bitmap source's caches: a copy of the source's pixels that
// the software back end can lock (a premultiplied copy for formats it cannot draw into).

#include <memory>
#include <optional>

#include "graphics/bitmap_base.h"
#include "graphics/bitmap_source.h"
#include "graphics/cache_holder.h"
#include "graphics/pixel_format.h"

namespace Graphics {

class SwBitmapCacheEntry : public CacheBase {
 public:
  explicit SwBitmapCacheEntry(std::shared_ptr<BitmapBase> bitmap) : bitmap_(std::move(bitmap)) {}
  const std::shared_ptr<BitmapBase>& GetBitmap() const { return bitmap_; }

 private:
  std::shared_ptr<BitmapBase> bitmap_;
};

// The cached bitmap; when missing, a new system-memory copy of the source in `format` (or the
// source's own format), stored as the source's entry.
std::shared_ptr<BitmapBase> GetCachedCopy(const std::shared_ptr<BitmapSource>& source,
                                          std::optional<PixelFormat::Enum> format);
// Stores `bitmap` as the source's entry when there is none; returns the entry's bitmap.
std::shared_ptr<BitmapBase> CacheAs(BitmapSource& source, std::shared_ptr<BitmapBase> bitmap);
bool IsCached(const BitmapSource& source);
// The cached bitmap or an empty pointer.
std::shared_ptr<BitmapBase> GetCachedBitmap(const BitmapSource& source);

}  // namespace Graphics
