#pragma once
// A bitmap as a hardware drawing destination: drawing goes into the bitmap's render texture (from
// the device's bitmap cache), which EndDraw reads back into the bitmap.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>

#include "gles/d3d9_render_texture.h"
#include "gles/d3d9_surface.h"
#include "graphics/bitmap.h"

namespace Graphics {

class D3D9BitmapSurface : public D3D9Surface {
 public:
  // "Texture is too big" when the bitmap exceeds the device's largest texture.
  D3D9BitmapSurface(std::shared_ptr<D3D9Device> device, std::shared_ptr<Bitmap> bitmap);
  ~D3D9BitmapSurface() override;

  bool IsAllocated() const override { return texture_ && texture_->IsAllocated(); }
  PixelFormat::Enum GetPixelFormat() const override { return texture_->GetPixelFormat(); }
  Size<int> GetSize() const override { return texture_->GetSize(); }
  float GetDpiX() const override { return texture_->GetDpiX(); }
  float GetDpiY() const override { return texture_->GetDpiY(); }
  std::shared_ptr<D3D9RenderTexture> BeginDraw() override { return texture_; }
  // Reads the texture back into the bitmap. When the texture is gone or the read-back cannot run
  // (the device was lost), the bitmap keeps its pixels and the answer is false.
  bool EndDraw() override;
  void Present() override {}

 private:
  std::shared_ptr<Bitmap> bitmap_;
  std::shared_ptr<D3D9RenderTexture> texture_;
};

}  // namespace Graphics
