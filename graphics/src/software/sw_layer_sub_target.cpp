#include "software/sw_layer_sub_target.h"

#include <algorithm>
#include <cstring>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "pixels/pixel_helpers.h"
#include "software/sw_pipe_line.h"

namespace Graphics {

namespace {

void FillBytes(BitmapBase& bitmap, int bytesPerPixel, std::uint8_t value) {
  const Size<int> size = bitmap.GetSize();
  const LockedData data = bitmap.Lock(nullptr, LockMode::Write);
  for (int y = 0; y < size.height; ++y) {
    std::memset(data.data + static_cast<std::ptrdiff_t>(y) * data.stride, value,
                static_cast<std::size_t>(size.width) * static_cast<std::size_t>(bytesPerPixel));
  }
  bitmap.Unlock();
}

inline std::int32_t Channel(std::uint32_t p, int shift) { return static_cast<std::int32_t>((p >> shift) & 0xFFu); }

}  // namespace

SwLayerSubTarget::SwLayerSubTarget(const Rect<int>& parentRect, const LayerParameters& parameters,
                                   const Matrix& parentTransform, float dpiX, float dpiY,
                                   std::shared_ptr<RasterizerPool> pool)
    : SwSubTarget(parentRect, parameters, parentTransform, dpiX, dpiY, std::move(pool)), opacity_(parameters.opacity) {
  if (!nonEmpty_) return;
  const Size<int> size = GetSize();
  backdropBuffer_ = NewShared<SysMemBitmap>(size, PixelFormat::PARGB32, dpiX, dpiY);
  alphaBuffer_ = NewShared<SysMemBitmap>(size, PixelFormat::Alpha8, dpiX, dpiY);
  shapeBuffer_ = NewShared<SysMemBitmap>(size, PixelFormat::Alpha8, dpiX, dpiY);
  colorBuffer_ = NewShared<SysMemBitmap>(size, PixelFormat::PARGB32, dpiX, dpiY);
  // The buffers are cleared or filled by SetTargetBitmap, which the opener always calls.
}

void SwLayerSubTarget::SetTargetBitmap(std::shared_ptr<BitmapBase> bitmap) {
  if (!nonEmpty_) return;
  FillBytes(*shapeBuffer_, 1, 0);
  FillBytes(*alphaBuffer_, 1, 0);
  // Without a backdrop the group starts transparent, as an isolated one does; its buffers are
  // never left uninitialised.
  if (parameters_.isolated || !bitmap) {
    FillBytes(*backdropBuffer_, 4, 0);
    FillBytes(*colorBuffer_, 4, 0);
    return;
  }
  const Size<int> extent = bitmap->GetSize();
  const Rect<int> area =
      Rect<int>::Intersect(rect_, Rect<int>(0, backdropTop_, extent.width, backdropTop_ + extent.height));
  if (area.GetWidth() != rect_.GetWidth() || area.GetHeight() != rect_.GetHeight()) FillBytes(*backdropBuffer_, 4, 0);
  if (area.GetWidth() > 0 && area.GetHeight() > 0) {
    const Point<int> at(area.left - rect_.left, area.top - rect_.top);
    const Rect<int> from(area.left, area.top - backdropTop_, area.right, area.bottom - backdropTop_);
    backdropBuffer_->CopyFromSource(&at, bitmap, &from);
  }
  colorBuffer_->CopyFromSource(nullptr, backdropBuffer_, nullptr);
}

void SwLayerSubTarget::Clear(const Color& color) {
  if (child_) {
    child_->Clear(color);
  } else if (nonEmpty_) {
    colorBuffer_->ColorFill(nullptr, color);
  }
  if (nonEmpty_) {
    FillBytes(*shapeBuffer_, 1, 0);
    FillBytes(*alphaBuffer_, 1, 0);
  }
}

void SwLayerSubTarget::FillWithColorSource(const std::shared_ptr<Geometry>& geometry,
                                           const std::shared_ptr<SwColorSource>& source, const Matrix& transform) {
  if (!nonEmpty_ || !geometry || geometry->IsEmpty()) return;
  auto pipeline = NewShared<SwPipeLine>(geometry, rect_);
  pipeline->SetRows(LocalTop(), LocalBottom());
  pipeline->SetTransform(transform);
  pipeline->SetBlendMode(Current().blendMode);
  pipeline->SetRasterizerPool(pool_);
  pipeline->AddTargetColor(colorBuffer_);
  pipeline->AddTargetShape(shapeBuffer_);
  pipeline->AddTargetAlpha(alphaBuffer_);
  pipeline->AddBackdrop(backdropBuffer_);
  pipeline->AddShapeMask(Current().shapeMask);
  pipeline->AddOpacityMask(Current().opacityMask);
  pipeline->AddShapeMask(extraShapeMask_);
  pipeline->AddClipMask(cachedClip_);
  pipeline->AddSourceColor(source);
  if (parameters_.knockout) pipeline->AddPreviousFromBackdrop();
  pipeline->AddLayerComposite(parameters_.knockout);
  pipeline->Run();
}

std::shared_ptr<BitmapBase> SwLayerSubTarget::GetResultBitmap() {
  if (!nonEmpty_) return colorBuffer_;
  const Size<int> size = GetSize();
  const LockedData colour = colorBuffer_->Lock(nullptr, static_cast<LockMode::Enum>(LockMode::Read | LockMode::Write));
  const LockedData alpha = alphaBuffer_->Lock(nullptr, LockMode::Read);
  const LockedData shape = shapeBuffer_->Lock(nullptr, LockMode::Read);
  const LockedData backdrop = backdropBuffer_->Lock(nullptr, LockMode::Read);
  for (int y = 0; y < size.height; ++y) {
    auto* p = reinterpret_cast<std::uint32_t*>(colour.data + static_cast<std::ptrdiff_t>(y) * colour.stride);
    const std::uint8_t* g = alpha.data + static_cast<std::ptrdiff_t>(y) * alpha.stride;
    const std::uint8_t* s = shape.data + static_cast<std::ptrdiff_t>(y) * shape.stride;
    const auto* b =
        reinterpret_cast<const std::uint32_t*>(backdrop.data + static_cast<std::ptrdiff_t>(y) * backdrop.stride);
    for (int x = 0; x < size.width; ++x) {
      // A pixel painted with alpha but no shape does not come out of the pipeline; it is left.
      if (g[x] == 0 || s[x] == 0) continue;
      const std::uint32_t groupAlpha = std::min<std::uint32_t>(255, g[x] * 255u / s[x]);
      // Opaque pixels of an isolated group come out unchanged: skip the round trip.
      if (parameters_.isolated && groupAlpha == 255 && (p[x] >> 24) == 255) continue;
      std::uint32_t straight = (UnpremultiplyPixel(p[x]) & 0x00FFFFFFu) | groupAlpha << 24;
      if (!parameters_.isolated) {
        const std::uint32_t back = UnpremultiplyPixel(b[x]);
        const std::int32_t ba = static_cast<std::int32_t>(back >> 24);
        if (ba != 0) {
          const std::int32_t k = ba * 255 / g[x];
          if (k != ba) {
            const std::int32_t k1 = k - ba;
            std::uint32_t out = straight & 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
              const std::int32_t c = Channel(straight, shift);
              const std::int32_t v = std::clamp(c + (c - Channel(back, shift)) * k1 / 255, 0, 255);
              out |= static_cast<std::uint32_t>(v) << shift;
            }
            straight = out;
          }
        }
      }
      p[x] = PremultiplyPixel(straight);
    }
  }
  backdropBuffer_->Unlock();
  shapeBuffer_->Unlock();
  alphaBuffer_->Unlock();
  colorBuffer_->Unlock();
  return colorBuffer_;
}

}  // namespace Graphics
