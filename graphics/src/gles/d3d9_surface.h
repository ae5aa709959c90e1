#pragma once
// What a hardware render target draws for: it hands out a render texture to draw into, then
// moves the drawing to the real destination (a window or a bitmap).
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>

#include "gles/d3d9_resource.h"
#include "graphics/pixel_format.h"
#include "graphics/size.h"

namespace Graphics {

class D3D9RenderTexture;

class D3D9Surface : public D3D9Resource {
 public:
  virtual PixelFormat::Enum GetPixelFormat() const = 0;
  virtual Size<int> GetSize() const = 0;
  virtual float GetDpiX() const = 0;
  virtual float GetDpiY() const = 0;
  // The render texture of this drawing pass.
  virtual std::shared_ptr<D3D9RenderTexture> BeginDraw() = 0;
  // Moves the drawing to the destination: true when it arrived and the device is not lost.
  virtual bool EndDraw() = 0;
  // Shows the destination.
  virtual void Present() = 0;

 protected:
  explicit D3D9Surface(std::shared_ptr<D3D9Device> device) : D3D9Resource(std::move(device)) {}
};

}  // namespace Graphics
