#pragma once
// What a software render target draws into: a 32-bit bitmap (premultiplied ARGB or RGB) and the
// knowledge of where its pixels go when the drawing ends. Surfaces over device contexts and
// windows come with the platform's printing and window layers.

#include <memory>

#include "graphics/bitmap_base.h"
#include "graphics/pixel_format.h"
#include "graphics/size.h"

namespace Graphics {

class SwSurface {
 public:
  SwSurface() = default;
  SwSurface(const SwSurface&) = delete;
  SwSurface& operator=(const SwSurface&) = delete;
  virtual ~SwSurface() = default;

  virtual PixelFormat::Enum GetPixelFormat() = 0;
  virtual Size<int> GetSize() = 0;
  virtual float GetDpiX() = 0;
  virtual float GetDpiY() = 0;
  // The bitmap to draw into for this pass.
  virtual std::shared_ptr<BitmapBase> GetDrawingBitmap() = 0;
  // Tells the caches of the surface's bitmap that its pixels changed.
  virtual void Invalidate() = 0;
  // Brings the drawing to its destination.
  virtual void Present() = 0;
};

}  // namespace Graphics
