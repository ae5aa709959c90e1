#include "hardware/d3d9_bitmap_cache.h"

#include "base/cache_keys.h"
#include "base/error_texts.h"
#include "base/new_shared.h"
#include "base/scoped_cache_lock.h"
#include "graphics/exception.h"
#include "hardware/d3d9_device.h"
#include "hardware/d3d9_render_texture.h"

namespace Graphics {

namespace {
class D3D9RenderTexCacheEntry : public CacheBase {
 public:
  explicit D3D9RenderTexCacheEntry(std::shared_ptr<D3D9RenderTexture> texture) : texture_(std::move(texture)) {}
  const std::shared_ptr<D3D9RenderTexture>& GetTexture() const { return texture_; }

 private:
  std::shared_ptr<D3D9RenderTexture> texture_;
};

// The cache lock holds the holder by a shared pointer; the caller keeps the source alive.
std::shared_ptr<CacheHolder> HolderOf(const std::shared_ptr<BitmapSource>& source) {
  return std::shared_ptr<CacheHolder>(source, source.get());
}
}  // namespace

D3D9BitmapCache::D3D9BitmapCache(const std::shared_ptr<D3D9Device>& device) : device_(device), key_(NewCacheKey()) {}

std::shared_ptr<D3D9RenderTexture> D3D9BitmapCache::GetRenderTexture(const std::shared_ptr<BitmapSource>& source) {
  std::shared_ptr<D3D9Device> device = device_.lock();
  if (!source || !device) throw Exception(ErrorText::FailedToCreateTexture);
  ScopedCacheLock cacheLock(HolderOf(source));
  if (auto entry = std::dynamic_pointer_cast<D3D9RenderTexCacheEntry>(source->GetCache(key_))) {
    if (entry->GetTexture() && entry->GetTexture()->IsAllocated()) return entry->GetTexture();
  }
  const Size<int> size = source->GetSize();
  const Size<int> largest = device->GetMaxTextureSize();
  if (size.width > largest.width || size.height > largest.height) throw Exception(ErrorText::TextureTooBig);
  auto texture = NewShared<D3D9RenderTexture>(size, PixelFormat::PARGB32, source->GetDpiX(), source->GetDpiY(), device);
  texture->CopyFromSource(nullptr, source, nullptr);
  source->SetCache(key_, std::make_shared<D3D9RenderTexCacheEntry>(texture));
  return texture;
}

}  // namespace Graphics
