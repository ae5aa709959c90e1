#pragma once
// A render target that draws into a public bitmap. Each paint pass (BeginPaint to EndPaint)
// draws with a fresh back end; the transform, blend mode and interpolation mode persist between
// passes. Bitmaps that are not 32-bit premultiplied or RGB are drawn through a premultiplied copy
// that EndPaint converts back. Copies share the bitmap and the back end.

#include <memory>

#include "graphics/bitmap.h"
#include "graphics/enumerations.h"
#include "graphics/render_target.h"

namespace Graphics {

class BitmapRenderTarget : public RenderTarget {
 public:
  // Hardware asks for the hardware back end where one is available; otherwise, and whenever it
  // fails, the target draws in software.
  BitmapRenderTarget(std::shared_ptr<Bitmap> bitmap, RuntimeMode::Enum mode);
  BitmapRenderTarget(const BitmapRenderTarget&) = default;
  BitmapRenderTarget& operator=(const BitmapRenderTarget&) = default;
  ~BitmapRenderTarget() override;

  std::shared_ptr<Bitmap> GetBitmap() const { return bitmap_; }
  // The back end asked for, so that a target made to draw for this one asks for the same.
  RuntimeMode::Enum GetRequestedMode() const { return mode_; }

 private:
  std::shared_ptr<Bitmap> bitmap_;
  RuntimeMode::Enum mode_;
};

}  // namespace Graphics
