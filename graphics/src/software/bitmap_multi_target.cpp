#include "software/bitmap_multi_target.h"

#include <algorithm>

#include "base/new_shared.h"
#include "gles/d3d9_back_ends.h"
#include "software/sw_bitmap_surface.h"
#include "software/sw_render_target.h"

namespace Graphics {

std::shared_ptr<RenderTargetBase> CreateBitmapBackEnd(const std::shared_ptr<Bitmap>& bitmap, RuntimeMode::Enum mode) {
  if (mode == RuntimeMode::Hardware) {
    if (auto hardware = TryCreateD3D9BitmapTarget(bitmap)) return hardware;
  }
  return NewShared<SwRenderTarget>(NewShared<SwBitmapSurface>(bitmap));
}

BitmapMultiTarget::BitmapMultiTarget(std::shared_ptr<Bitmap> bitmap, RuntimeMode::Enum mode)
    : bitmap_(std::move(bitmap)), mode_(mode) {}

void BitmapMultiTarget::SetBand(int top, int height) {
  bandTop_ = top;
  deviceHeight_ = std::max(height, 0);
}

void BitmapMultiTarget::BeginPaint() {
  if (deviceHeight_ < 0) {
    SetBackEnd(CreateBitmapBackEnd(bitmap_, mode_));
  } else {
    auto software = NewShared<SwRenderTarget>(NewShared<SwBitmapSurface>(bitmap_));
    software->SetBand(bandTop_, deviceHeight_);
    SetBackEnd(std::move(software));
  }
  MultiTarget::BeginPaint();
}

bool BitmapMultiTarget::EndPaint() {
  const bool result = MultiTarget::EndPaint();
  if (!result && mode_ == RuntimeMode::Hardware) mode_ = RuntimeMode::Software;
  SetBackEnd(nullptr);
  return result;
}

}  // namespace Graphics
