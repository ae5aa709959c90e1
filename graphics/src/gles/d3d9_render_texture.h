#pragma once
// A texture that render targets draw into and that can be read back: what a bitmap surface or a
// window surface draws into. Fills and copies between textures run on the GPU; a lock reads the
// texture back (when asked to read) and writes back only the locked rectangle.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include "gles/d3d9_texture.h"

namespace Graphics {

class D3D9RenderTexture : public D3D9Texture {
 public:
  // While the device is lost the texture stays unallocated for its whole life.
  D3D9RenderTexture(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY,
                    std::shared_ptr<D3D9Device> device);

  LockedData Lock(const Rect<int>* rect, LockMode::Enum mode) override;
  void Unlock() override;
  // On the GPU, with the colour as 0xAARRGGBB.
  void ColorFill(const Rect<int>* rect, const Color& color) override;
  // From another texture on the GPU; from any other source through the locks.
  void CopyFromSameFormat(const Point<int>* destination, std::shared_ptr<BitmapSource> source,
                          const Rect<int>* sourceRect) override;
  // The destination rectangle is limited to this texture, and the source is scaled into what is
  // left of it.
  void CopyFromTexture(const Point<int>* destination, std::shared_ptr<D3D9Texture> source,
                       const Rect<int>* sourceRect) override;
};

}  // namespace Graphics
