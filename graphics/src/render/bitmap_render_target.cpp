#include "graphics/bitmap_render_target.h"

#include "base/new_shared.h"
#include "graphics/exception.h"
#include "software/bitmap_multi_target.h"

namespace Graphics {

namespace {
std::shared_ptr<RenderTargetBase> MakeBackEnd(const std::shared_ptr<Bitmap>& bitmap, RuntimeMode::Enum mode) {
  if (!bitmap) throw Exception("Invalid bitmap");
  return NewShared<BitmapMultiTarget>(bitmap, mode);
}
}  // namespace

BitmapRenderTarget::BitmapRenderTarget(std::shared_ptr<Bitmap> bitmap, RuntimeMode::Enum mode)
    : RenderTarget(MakeBackEnd(bitmap, mode)), bitmap_(std::move(bitmap)), mode_(mode) {}

BitmapRenderTarget::~BitmapRenderTarget() = default;

}  // namespace Graphics
