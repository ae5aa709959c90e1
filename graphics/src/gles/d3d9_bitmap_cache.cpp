#include "gles/d3d9_bitmap_cache.h"

#include "base/cache_keys.h"
#include "base/error_texts.h"
#include "base/new_shared.h"
#include "base/scoped_cache_lock.h"
#include "gles/d3d9_device.h"
#include "gles/d3d9_tex_cache_entry.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {
// The cache lock holds the holder by a shared pointer; the caller keeps the source alive.
std::shared_ptr<CacheHolder> HolderOf(const std::shared_ptr<BitmapSource>& source) {
  return std::shared_ptr<CacheHolder>(source, source.get());
}

void CheckSize(const BitmapSource& source, D3D9Device& device) {
  const Size<int> size = source.GetSize();
  const Size<int> largest = device.GetMaxTextureSize();
  if (size.width > largest.width || size.height > largest.height) throw Exception(ErrorText::TextureTooBig);
}

PixelFormat::Enum SampledFormat(PixelFormat::Enum format) {
  switch (format) {
    case PixelFormat::ARGB32:
    case PixelFormat::Indexed8:
    case PixelFormat::Indexed1: return PixelFormat::ARGB32;
    default: return PixelFormat::PARGB32;
  }
}
}  // namespace

D3D9BitmapCache::D3D9BitmapCache(const std::shared_ptr<D3D9Device>& device) : device_(device), key_(NewCacheKey()) {}

std::shared_ptr<D3D9Device> D3D9BitmapCache::LockDevice(const std::shared_ptr<BitmapSource>& source) const {
  std::shared_ptr<D3D9Device> device = device_.lock();
  if (!source || !device) throw Exception(ErrorText::FailedToCreateTexture);
  return device;
}

std::shared_ptr<D3D9RenderTexture> D3D9BitmapCache::GetRenderTexture(const std::shared_ptr<BitmapSource>& source) {
  const std::shared_ptr<D3D9Device> device = LockDevice(source);
  ScopedCacheLock cacheLock(HolderOf(source));
  if (auto entry = std::dynamic_pointer_cast<D3D9RenderTexCacheEntry>(source->GetCache(key_))) {
    if (entry->GetRenderTexture() && entry->GetRenderTexture()->IsAllocated()) return entry->GetRenderTexture();
  }
  CheckSize(*source, *device);
  auto texture = NewShared<D3D9RenderTexture>(source->GetSize(), PixelFormat::PARGB32, source->GetDpiX(),
                                              source->GetDpiY(), device);
  texture->CopyFromSource(nullptr, source, nullptr);
  source->SetCache(key_, std::make_shared<D3D9RenderTexCacheEntry>(texture));
  return texture;
}

std::shared_ptr<D3D9Texture> D3D9BitmapCache::GetTexture(const std::shared_ptr<BitmapSource>& source) {
  const std::shared_ptr<D3D9Device> device = LockDevice(source);
  ScopedCacheLock cacheLock(HolderOf(source));
  if (auto entry = std::dynamic_pointer_cast<D3D9TexCacheEntry>(source->GetCache(key_))) {
    std::shared_ptr<D3D9Texture> texture = entry->GetTexture();
    if (texture && texture->IsAllocated()) return texture;
  }
  CheckSize(*source, *device);
  auto texture = NewShared<D3D9VidMemTexture>(device, source->GetSize(), SampledFormat(source->GetPixelFormat()),
                                              source->GetDpiX(), source->GetDpiY(), true);
  // A lost device makes no texture; nothing is cached then.
  if (!texture->IsAllocated()) throw Exception(ErrorText::FailedToCreateTexture);
  // The copy locks the whole texture for writing: its unlock uploads it with its mip chain.
  texture->CopyFromSource(nullptr, source, nullptr);
  source->SetCache(key_, std::make_shared<D3D9VidMemTexCacheEntry>(texture));
  return texture;
}

}  // namespace Graphics
