#include "software/sw_bitmap_cache.h"

#include <mutex>

#include "base/cache_keys.h"
#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"

namespace Graphics {

namespace {
std::shared_ptr<BitmapBase> EntryBitmap(const BitmapSource& source) {
  auto entry = std::dynamic_pointer_cast<SwBitmapCacheEntry>(source.GetCache(GetSoftwareCacheKey()));
  return entry ? entry->GetBitmap() : nullptr;
}
}  // namespace

std::shared_ptr<BitmapBase> GetCachedBitmap(const BitmapSource& source) {
  std::lock_guard<std::recursive_mutex> lock(source.GetCacheLock());
  return EntryBitmap(source);
}

bool IsCached(const BitmapSource& source) { return GetCachedBitmap(source) != nullptr; }

std::shared_ptr<BitmapBase> GetCachedCopy(const std::shared_ptr<BitmapSource>& source,
                                          std::optional<PixelFormat::Enum> format) {
  std::lock_guard<std::recursive_mutex> lock(source->GetCacheLock());
  if (auto cached = EntryBitmap(*source)) return cached;
  auto copy = NewShared<SysMemBitmap>(source->GetSize(), format.value_or(source->GetPixelFormat()), source->GetDpiX(),
                                      source->GetDpiY());
  if (!format) copy->SetPalette(source->GetPalette());
  copy->CopyFromSource(nullptr, source, nullptr);
  source->SetCache(GetSoftwareCacheKey(), NewShared<SwBitmapCacheEntry>(copy));
  return copy;
}

std::shared_ptr<BitmapBase> CacheAs(BitmapSource& source, std::shared_ptr<BitmapBase> bitmap) {
  std::lock_guard<std::recursive_mutex> lock(source.GetCacheLock());
  if (auto cached = EntryBitmap(source)) return cached;
  source.SetCache(GetSoftwareCacheKey(), NewShared<SwBitmapCacheEntry>(bitmap));
  return bitmap;
}

}  // namespace Graphics
