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

class BitmapMultiTarget;

class BitmapRenderTarget : public RenderTarget {
 public:
  // Hardware asks for the hardware back end where one is available; otherwise, and whenever it
  // fails, the target draws in software.
  BitmapRenderTarget(std::shared_ptr<Bitmap> bitmap, RuntimeMode::Enum mode);
  // A target over a band of rows: `band` holds device rows [top, top + its height) of a device
  // `deviceHeight` rows tall and the band's width wide. The target has the device's size and draws
  // as on all of it, pixel for pixel, but writes only the band's rows; it draws in software.
  BitmapRenderTarget(std::shared_ptr<Bitmap> band, int top, int deviceHeight);
  BitmapRenderTarget(const BitmapRenderTarget&) = default;
  BitmapRenderTarget& operator=(const BitmapRenderTarget&) = default;
  ~BitmapRenderTarget() override;

  std::shared_ptr<Bitmap> GetBitmap() const { return bitmap_; }
  // A band target's bitmap holds the rows from `top` on, from the next paint pass on.
  void MoveBand(int top);
  // The back end asked for, so that a target made to draw for this one asks for the same.
  RuntimeMode::Enum GetRequestedMode() const { return mode_; }

 private:
  BitmapRenderTarget(const std::shared_ptr<BitmapMultiTarget>& backEnd, std::shared_ptr<Bitmap> band, int top,
                     int deviceHeight);

  std::shared_ptr<Bitmap> bitmap_;
  RuntimeMode::Enum mode_;
  // A band target's back end, which places the band; null for others.
  std::shared_ptr<BitmapMultiTarget> band_;
  int deviceHeight_ = -1;
};

}  // namespace Graphics
