#pragma once
// The device's textures made from bitmaps, kept in each bitmap's caches under the key this cache
// took when the device created it. Here: the render textures that bitmap surfaces draw into.

#include <cstdint>
#include <memory>

#include "graphics/bitmap_source.h"

namespace Graphics {

class D3D9Device;
class D3D9RenderTexture;

class D3D9BitmapCache {
 public:
  explicit D3D9BitmapCache(const std::shared_ptr<D3D9Device>& device);

  // The source's render texture: the cached one while it still holds its GL object, else a new
  // premultiplied texture of the source's size and resolution with the source's pixels. "Texture
  // is too big" when the source exceeds the device's largest texture.
  std::shared_ptr<D3D9RenderTexture> GetRenderTexture(const std::shared_ptr<BitmapSource>& source);

  std::int32_t GetKey() const { return key_; }

 private:
  std::weak_ptr<D3D9Device> device_;
  std::int32_t key_;
};

}  // namespace Graphics
