#pragma once
// A texture for sampling (images, bitmap brushes, masks), optionally with a mip chain that is
// built on the CPU at every write. A lock of part of the texture, or a lock for reading, starts
// from the texture's pixels, so a partial write keeps the rest of the texture; the whole texture
// is uploaded (and its levels rebuilt) at a write's unlock.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include "gles/d3d9_texture.h"

namespace Graphics {

class D3D9VidMemTexture : public D3D9Texture {
 public:
  // The device gives a full chain only while smoothing is in effect; while the device is lost
  // the texture stays unallocated.
  D3D9VidMemTexture(std::shared_ptr<D3D9Device> device, const Size<int>& size, PixelFormat::Enum format, float dpiX,
                    float dpiY, bool mipmaps);

  LockedData Lock(const Rect<int>* rect, LockMode::Enum mode) override;
  void Unlock() override;
  // Through a temporary render texture of the filled size.
  void ColorFill(const Rect<int>* rect, const Color& color) override;
  // Through the source's lock and this texture's lock.
  void CopyFromTexture(const Point<int>* destination, std::shared_ptr<D3D9Texture> source,
                       const Rect<int>* sourceRect) override;

  bool WantsMipmaps() const { return mipmaps_; }
  int GetLevelCount() const;

 private:
  void UploadWithMipLevels(SysMemSurface& levelZero);

  bool mipmaps_;
};

}  // namespace Graphics
