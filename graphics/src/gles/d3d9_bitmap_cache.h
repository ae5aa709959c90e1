#pragma once
// The device's textures made from bitmaps, kept in each bitmap's caches under the key this cache
// took when the device created it, so that a bitmap drawn many times is uploaded once. A change
// of the bitmap clears its caches; a texture that lost its GL object (the device was reset) is
// rebuilt at the next request.

#include <cstdint>
#include <memory>

#include "graphics/bitmap_source.h"

namespace Graphics {

class D3D9Device;
class D3D9RenderTexture;
class D3D9Texture;

class D3D9BitmapCache {
 public:
  explicit D3D9BitmapCache(const std::shared_ptr<D3D9Device>& device);

  // The source's render texture: the cached one while it still holds its GL object, else a new
  // premultiplied texture of the source's size and resolution with the source's pixels (it
  // replaces a cached video-memory texture). "Texture is too big" when the source exceeds the
  // device's largest texture.
  std::shared_ptr<D3D9RenderTexture> GetRenderTexture(const std::shared_ptr<BitmapSource>& source);

  // A texture with the source's pixels for sampling: the cached one of either kind while it still
  // holds its GL object, else a new video-memory texture (with a mip chain where smoothing is on).
  // Straight and indexed sources keep straight alpha, everything else is stored premultiplied, the
  // two forms the shaders sample. "Texture is too big" as above.
  std::shared_ptr<D3D9Texture> GetTexture(const std::shared_ptr<BitmapSource>& source);

  std::int32_t GetKey() const { return key_; }

 private:
  std::shared_ptr<D3D9Device> LockDevice(const std::shared_ptr<BitmapSource>& source) const;

  std::weak_ptr<D3D9Device> device_;
  std::int32_t key_;
};

}  // namespace Graphics
