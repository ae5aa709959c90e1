#pragma once
// The multi target behind BitmapRenderTarget: a new back end for every paint, the hardware one
// when the mode asks for it and the device can draw; a failed paint in hardware mode switches the
// target to software for good.

#include <memory>

#include "graphics/bitmap.h"
#include "graphics/enumerations.h"
#include "software/multi_target.h"

namespace Graphics {

class BitmapMultiTarget : public MultiTarget {
 public:
  BitmapMultiTarget(std::shared_ptr<Bitmap> bitmap, RuntimeMode::Enum mode);

  // The bitmap holds device rows [top, top + its height) of a device `height` rows tall, drawn in
  // software (see SwRenderTarget::SetBand), from the next paint pass on.
  void SetBand(int top, int height);

  PixelFormat::Enum GetPixelFormat() override { return bitmap_->GetPixelFormat(); }
  Size<int> GetSize() override {
    const Size<int> size = bitmap_->GetSize();
    return deviceHeight_ < 0 ? size : Size<int>(size.width, deviceHeight_);
  }
  float GetDpiX() override { return bitmap_->GetDpiX(); }
  float GetDpiY() override { return bitmap_->GetDpiY(); }
  void BeginPaint() override;
  bool EndPaint() override;

  RuntimeMode::Enum GetRuntimeMode() const { return mode_; }

 private:
  std::shared_ptr<Bitmap> bitmap_;
  RuntimeMode::Enum mode_;
  int bandTop_ = 0;
  int deviceHeight_ = -1;
};

// The back end for a bitmap: the hardware one where it is asked for and can be built, else software.
std::shared_ptr<RenderTargetBase> CreateBitmapBackEnd(const std::shared_ptr<Bitmap>& bitmap, RuntimeMode::Enum mode);

}  // namespace Graphics
