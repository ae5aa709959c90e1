#include "core/page/render/page_group.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/layer_parameters.h"
#include "graphics/matrix.h"
#include "graphics/point.h"
#include "graphics/render_target.h"

namespace Core {

namespace {

// The device pixels the area covers under the target's transform, within the target.
Graphics::Rect<int> DevicePixels(const Graphics::RenderTarget& target, const Graphics::Rect<float>& area) {
  const Graphics::Matrix transform = target.GetTransform();
  float left = 0, top = 0, right = 0, bottom = 0;
  bool first = true;
  for (const float x : {area.left, area.right}) {
    for (const float y : {area.top, area.bottom}) {
      const Graphics::Point<float> p = transform.TransformPoint(Graphics::Point<float>(x, y));
      left = first ? p.x : std::min(left, p.x);
      right = first ? p.x : std::max(right, p.x);
      top = first ? p.y : std::min(top, p.y);
      bottom = first ? p.y : std::max(bottom, p.y);
      first = false;
    }
  }
  const auto clamp = [](float v, int high) {
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(high))) : 0;
  };
  return Graphics::Rect<int>(clamp(std::floor(left), target.GetWidth()), clamp(std::floor(top), target.GetHeight()),
                             clamp(std::ceil(right), target.GetWidth()), clamp(std::ceil(bottom), target.GetHeight()));
}

// The rows [first, end) of the group that hold any pixel that is not transparent black: the
// others leave the paper as it is when laid on it, and need not be laid at all.
std::pair<int, int> PaintedRowsOfGroup(Graphics::Bitmap& bitmap) {
  const Graphics::Size<int> size = bitmap.GetSize();
  const Graphics::LockedData data = bitmap.Lock(nullptr, Graphics::LockMode::Read);
  const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4u;
  const auto painted = [&](int row) {
    const std::uint8_t* bytes = data.data + static_cast<std::ptrdiff_t>(row) * data.stride;
    // Every byte equals the next, and the first is zero: compared by the library's vector code.
    return bytes[0] != 0 || std::memcmp(bytes, bytes + 1, rowBytes - 1) != 0;
  };
  int first = 0, end = size.height;
  while (first < end && !painted(first)) ++first;
  while (end > first && !painted(end - 1)) --end;
  bitmap.Unlock();
  return {first, end};
}

}  // namespace

void PageGroup::Draw(const std::shared_ptr<Graphics::RenderTarget>& target, const Graphics::Rect<float>& area,
                     Backdrop backdrop, const Content& draw) {
  if (backdrop == Backdrop::Clear) {
    draw(target);
    return;
  }
  // The group lies on whole device pixels, so that what snaps to pixels in the content snaps
  // there as it would on the target itself.
  const Graphics::Rect<int> pixels = DevicePixels(*target, area);
  if (pixels.right <= pixels.left || pixels.bottom <= pixels.top) return;
  const Graphics::Matrix transform = target->GetTransform();
  target->PushState();
  // The group goes onto the paper as it is: the modes set for the content act inside it.
  target->SetBlendMode(Graphics::BlendMode::Normal);
  struct Restore {
    Graphics::RenderTarget& target;
    ~Restore() { target.PopState(); }
  } restore{*target};
  if (const auto* onPixels = dynamic_cast<Graphics::BitmapRenderTarget*>(target.get())) {
    // On pixels: a bitmap of its own, laid on the target pixel for pixel, as the view lays a
    // page's rendering on its sheet, drawn by the back end the target was asked to draw with.
    const Graphics::Size<int> size(pixels.right - pixels.left, pixels.bottom - pixels.top);
    auto bitmap = std::make_shared<Graphics::Bitmap>(size, Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
    // Transparent black; memory just mapped is so already, and rows the content never reaches
    // are then never touched.
    bitmap->ZeroRows(0, size.height, false);
    auto group = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, onPixels->GetRequestedMode());
    group->BeginPaint();
    Graphics::Matrix moved = transform;
    moved.e -= static_cast<float>(pixels.left);
    moved.f -= static_cast<float>(pixels.top);
    group->SetTransform(moved);
    draw(group);
    group->EndPaint();
    const auto [first, end] = PaintedRowsOfGroup(*bitmap);
    if (first >= end) return;
    // As DrawBitmap lays it, over the rows painted only.
    const Graphics::Matrix placed(1, 0, 0, 1, static_cast<float>(pixels.left), static_cast<float>(pixels.top));
    target->SetTransform(placed);
    target->SetInterpolationMode(Graphics::InterpolationMode::NearestNeighbor);
    auto brush = std::make_shared<Graphics::BitmapBrush>(bitmap);
    brush->SetTransform(placed);
    brush->SetOpacity(1.0f);
    brush->SetInterpolationMode(Graphics::InterpolationMode::NearestNeighbor);
    target->FillRectangle(
        Graphics::Rect<float>(0.0f, static_cast<float>(first), static_cast<float>(size.width), static_cast<float>(end)),
        brush);
    return;
  }
  // Elsewhere (a printer's surface) a layer of the target's own keeps the content as it is.
  Graphics::LayerParameters group;
  group.bound = Graphics::Rect<float>(static_cast<float>(pixels.left), static_cast<float>(pixels.top),
                                      static_cast<float>(pixels.right), static_cast<float>(pixels.bottom));
  group.isolated = true;
  target->SetTransform(Graphics::Matrix());
  target->BeginLayer(group);
  target->SetTransform(transform);
  try {
    draw(target);
  } catch (...) {
    target->EndLayer();
    throw;
  }
  target->EndLayer();
}

}  // namespace Core
