#include "graphics/bitmap_render_target.h"

#include "base/new_shared.h"
#include "graphics/exception.h"
#include "software/bitmap_multi_target.h"

namespace Graphics {

namespace {
std::shared_ptr<BitmapMultiTarget> MakeBackEnd(const std::shared_ptr<Bitmap>& bitmap, RuntimeMode::Enum mode) {
  if (!bitmap) throw Exception("Invalid bitmap");
  return NewShared<BitmapMultiTarget>(bitmap, mode);
}
}  // namespace

BitmapRenderTarget::BitmapRenderTarget(std::shared_ptr<Bitmap> bitmap, RuntimeMode::Enum mode)
    : RenderTarget(MakeBackEnd(bitmap, mode)), bitmap_(std::move(bitmap)), mode_(mode) {}

BitmapRenderTarget::BitmapRenderTarget(std::shared_ptr<Bitmap> band, int top, int deviceHeight)
    : BitmapRenderTarget(MakeBackEnd(band, RuntimeMode::Software), band, top, deviceHeight) {}

BitmapRenderTarget::BitmapRenderTarget(const std::shared_ptr<BitmapMultiTarget>& backEnd, std::shared_ptr<Bitmap> band,
                                       int top, int deviceHeight)
    : RenderTarget(backEnd),
      bitmap_(std::move(band)),
      mode_(RuntimeMode::Software),
      band_(backEnd),
      deviceHeight_(deviceHeight) {
  MoveBand(top);
}

BitmapRenderTarget::~BitmapRenderTarget() = default;

void BitmapRenderTarget::MoveBand(int top) {
  if (!band_) throw Exception("Not a band");
  band_->SetBand(top, deviceHeight_);
}

}  // namespace Graphics
