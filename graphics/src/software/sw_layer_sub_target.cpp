#include "software/sw_layer_sub_target.h"

#include <algorithm>
#include <cstring>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "pixels/pixel_helpers.h"
#include "software/sw_pipe_line.h"

namespace Graphics {

namespace {

// Transparent black throughout, the bitmap's memory left as it is.
void ZeroLayerPlane(SysMemBitmap& bitmap) { bitmap.ZeroRows(0, bitmap.GetSize().height, false); }

// The same for a plane that will only be read: its pages are left to read as the system's zero
// page, and asked for no large pages, which a neighbouring plane's writes could otherwise bring
// in across both.
void ZeroReadOnlyLayerPlane(SysMemBitmap& bitmap) { bitmap.ZeroRows(0, bitmap.GetSize().height, true); }

// Whether every byte of the rectangle's pixels is zero (transparent black): read only, so that
// memory the parent never wrote is not taken by reading it.
bool IsTransparentArea(BitmapBase& bitmap, const Rect<int>& area) {
  // Only there are zero bytes what the copy would hold: a format without alpha reads as opaque.
  if (bitmap.GetPixelFormat() != PixelFormat::PARGB32) return false;
  const LockedData data = bitmap.Lock(&area, LockMode::Read);
  const std::size_t rowBytes = static_cast<std::size_t>(area.GetWidth()) * 4u;
  bool clear = true;
  for (int y = 0; clear && y < area.GetHeight(); ++y) {
    const std::uint8_t* row = data.data + static_cast<std::ptrdiff_t>(y) * data.stride;
    // Every byte equals the next, and the first is zero: compared by the library's vector code.
    clear = row[0] == 0 && std::memcmp(row, row + 1, rowBytes - 1) == 0;
  }
  bitmap.Unlock();
  return clear;
}

inline std::int32_t Channel(std::uint32_t p, int shift) { return static_cast<std::int32_t>((p >> shift) & 0xFFu); }

}  // namespace

SwLayerSubTarget::SwLayerSubTarget(const Rect<int>& parentRect, const LayerParameters& parameters,
                                   const Matrix& parentTransform, float dpiX, float dpiY,
                                   std::shared_ptr<RasterizerPool> pool)
    : SwSubTarget(parentRect, parameters, parentTransform, dpiX, dpiY, std::move(pool)), opacity_(parameters.opacity) {
  // The buffers are made, and cleared or filled, by SetTargetBitmap, which the opener always calls
  // once the written rows are known.
}

void SwLayerSubTarget::MakePlanes() {
  // Only the written rows are ever drawn, read or put down (a band's, or a strip's of a larger
  // drawing): the planes hold those, with a few rows of zeros either side where the put-down's
  // nearest-neighbour read would find them.
  constexpr std::int32_t kHeldMargin = 4;
  const std::int32_t top = std::max(0, LocalTop() - kHeldMargin);
  const std::int32_t bottom = std::min(rect_.GetHeight(), LocalBottom() + kHeldMargin);
  bufferTop_ = top;
  const Size<int> size(rect_.GetWidth(), std::max(bottom - top, 0));
  backdropBuffer_ = NewShared<SysMemBitmap>(size, PixelFormat::PARGB32, dpiX_, dpiY_);
  alphaBuffer_ = NewShared<SysMemBitmap>(size, PixelFormat::Alpha8, dpiX_, dpiY_);
  shapeBuffer_ = NewShared<SysMemBitmap>(size, PixelFormat::Alpha8, dpiX_, dpiY_);
  colorBuffer_ = NewShared<SysMemBitmap>(size, PixelFormat::PARGB32, dpiX_, dpiY_);
}

void SwLayerSubTarget::SetTargetBitmap(std::shared_ptr<BitmapBase> bitmap) {
  if (!nonEmpty_) return;
  MakePlanes();
  ZeroLayerPlane(*shapeBuffer_);
  ZeroLayerPlane(*alphaBuffer_);
  auto& colour = static_cast<SysMemBitmap&>(*colorBuffer_);
  // Without a backdrop the group starts transparent, as an isolated one does; its buffers are
  // never left uninitialised.
  if (parameters_.isolated || !bitmap) {
    ZeroReadOnlyLayerPlane(*backdropBuffer_);
    ZeroLayerPlane(colour);
    return;
  }
  // The backdrop of the written rows, as far as the parent's bitmap holds them: the other rows
  // held are never put down.
  const Size<int> extent = bitmap->GetSize();
  const Rect<int> written(rect_.left, rect_.top + LocalTop(), rect_.right, rect_.top + LocalBottom());
  const Rect<int> area =
      Rect<int>::Intersect(written, Rect<int>(0, backdropTop_, extent.width, backdropTop_ + extent.height));
  const bool inside = area.GetWidth() > 0 && area.GetHeight() > 0;
  const Rect<int> from(area.left, area.top - backdropTop_, area.right, area.bottom - backdropTop_);
  // A group begun over transparent black (a rendering of its own just cleared) copies nothing.
  if (!inside || IsTransparentArea(*bitmap, from)) {
    ZeroReadOnlyLayerPlane(*backdropBuffer_);
    ZeroLayerPlane(colour);
    return;
  }
  const Size<int> held = backdropBuffer_->GetSize();
  if (area.GetWidth() != held.width || area.GetHeight() != held.height) ZeroLayerPlane(*backdropBuffer_);
  const Point<int> at(area.left - rect_.left, area.top - rect_.top - bufferTop_);
  backdropBuffer_->CopyFromSource(&at, bitmap, &from);
  colorBuffer_->CopyFromSource(nullptr, backdropBuffer_, nullptr);
}

void SwLayerSubTarget::Clear(const Color& color) {
  if (child_) {
    child_->Clear(color);
  } else if (nonEmpty_) {
    colorBuffer_->ColorFill(nullptr, color);
  }
  if (nonEmpty_) {
    ZeroLayerPlane(*shapeBuffer_);
    ZeroLayerPlane(*alphaBuffer_);
  }
}

void SwLayerSubTarget::FillWithColorSource(const std::shared_ptr<Geometry>& geometry,
                                           const std::shared_ptr<SwColorSource>& source, const Matrix& transform) {
  if (!nonEmpty_ || !geometry || geometry->IsEmpty()) return;
  // Rows written later than the group began, beyond those its planes hold, are left.
  const std::int32_t top = std::max(LocalTop(), bufferTop_);
  const std::int32_t bottom = std::min(LocalBottom(), bufferTop_ + colorBuffer_->GetSize().height);
  if (bottom <= top) return;
  auto pipeline = NewShared<SwPipeLine>(geometry, rect_);
  pipeline->SetRows(top, bottom);
  pipeline->SetTransform(transform);
  pipeline->SetBlendMode(Current().blendMode);
  pipeline->SetRasterizerPool(pool_);
  pipeline->AddTargetColor(colorBuffer_, bufferTop_);
  pipeline->AddTargetShape(shapeBuffer_, bufferTop_);
  pipeline->AddTargetAlpha(alphaBuffer_, bufferTop_);
  pipeline->AddBackdrop(backdropBuffer_, bufferTop_);
  pipeline->AddShapeMask(Current().shapeMask);
  pipeline->AddOpacityMask(Current().opacityMask);
  pipeline->AddShapeMask(extraShapeMask_);
  pipeline->AddClipMask(cachedClip_);
  pipeline->AddSourceColor(source);
  if (parameters_.knockout) pipeline->AddPreviousFromBackdrop();
  pipeline->AddLayerComposite(parameters_.knockout);
  pipeline->Run();
}

void SwLayerSubTarget::ReleaseComposedPlanes() {
  alphaBuffer_.reset();
  backdropBuffer_.reset();
}

namespace {
// Planes of at least this many bytes are mapped from the system (see PixelBuffer), and only there
// do rows given back lower what is held.
constexpr std::int64_t kLayerMappedBytes = std::int64_t{1} << 20;

std::int64_t PlaneBytes(const BitmapBase& bitmap) {
  const Size<int> size = bitmap.GetSize();
  return static_cast<std::int64_t>(size.width) * size.height * PixelFormat::GetBitsPerPixel(bitmap.GetPixelFormat()) /
         8;
}
}  // namespace

bool SwLayerSubTarget::GivesBackRows() const {
  return nonEmpty_ && colorBuffer_ && PlaneBytes(*colorBuffer_) >= kLayerMappedBytes;
}

void SwLayerSubTarget::GiveBackRowsAbove(std::int64_t row) {
  if (!nonEmpty_) return;
  const std::int64_t local = row - originY_ - rect_.top - bufferTop_;
  const auto end = static_cast<std::int32_t>(std::clamp<std::int64_t>(local, 0, colorBuffer_->GetSize().height));
  if (end <= givenBack_) return;
  static_cast<SysMemBitmap&>(*colorBuffer_).ZeroRows(givenBack_, end, true);
  if (shapeBuffer_ && PlaneBytes(*shapeBuffer_) >= kLayerMappedBytes) shapeBuffer_->ZeroRows(givenBack_, end, true);
  givenBack_ = end;
}

std::shared_ptr<BitmapBase> SwLayerSubTarget::GetResultBitmap() {
  if (!nonEmpty_ || !alphaBuffer_ || !backdropBuffer_) return colorBuffer_;
  const Size<int> size = colorBuffer_->GetSize();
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
