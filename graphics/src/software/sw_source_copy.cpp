/*
 * Turns a bitmap source into a lockable back-end bitmap, using the first of four ordered attempts
 * that applies.
 */
#include "software/sw_source_copy.h"

#include "graphics/bitmap.h"
#include "software/sw_bitmap_cache.h"

namespace Graphics {

std::shared_ptr<BitmapBase> GetSoftwareBitmap(const std::shared_ptr<BitmapSource>& source) {
  if (!source) return nullptr;
  // The cache is asked first, so its bitmap wins over the source's own.
  if (auto cached = GetCachedBitmap(*source)) return cached;
  if (auto base = std::dynamic_pointer_cast<BitmapBase>(source)) return base;
  if (auto bitmap = std::dynamic_pointer_cast<Bitmap>(source)) return bitmap->GetImplementation();
  return GetCachedCopy(source, std::nullopt);
}

}  // namespace Graphics
