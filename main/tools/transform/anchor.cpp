#include "main/tools/transform/anchor.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/tools/edit/render_state_guard.h"

namespace Tools {

namespace {

bool IsCorner(int kind) {
  return kind == Anchor::kTopLeft || kind == Anchor::kTopRight || kind == Anchor::kBottomRight ||
         kind == Anchor::kBottomLeft || kind == Anchor::kFreePoint;
}

}  // namespace

int Anchor::GetCursor() const {
  switch (kind_) {
    case kTopLeft: return kResizeNorthWest;
    case kTop: return kResizeNorth;
    case kTopRight: return kResizeNorthEast;
    case kRight: return kResizeEast;
    case kBottomRight: return kResizeSouthEast;
    case kBottom: return kResizeSouth;
    case kBottomLeft: return kResizeSouthWest;
    case kLeft: return kResizeWest;
    case kFreePoint: return kArrowCursor;
    default: return kNoHit;
  }
}

void Anchor::SetObjectScreenSize(int width, int height) {
  if (kind_ == kTop || kind_ == kRight || kind_ == kBottom || kind_ == kLeft) {
    smallX_ = smallY_ = -1;
    return;
  }
  smallX_ = width <= 15 ? width / 2 : -1;
  smallY_ = height <= 15 ? height / 2 : -1;
}

bool Anchor::PixelsToPage(const Math::Matrix& view, float pixels, float& width, float& height) {
  const Math::MatrixElements m = view.GetElements();
  const double determinant = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
  if (!std::isfinite(determinant) || determinant == 0) return false;
  const Math::Matrix inverse = view.GetInverse();
  const Math::MatrixElements i = inverse.GetElements();
  for (float value : {i.a, i.b, i.c, i.d, i.e, i.f})
    if (!std::isfinite(value)) return false;
  width = pixels;
  height = pixels;
  inverse.TransformSize(width, height);
  return std::isfinite(width) && std::isfinite(height);
}

bool Anchor::GetHitSquare(const Math::Matrix& view, Math::Rectangle& square) const {
  float w = 0;
  float h = 0;
  if (!PixelsToPage(view, kHitSize, w, h)) return false;
  square = Math::Rectangle(position_.x - w / 2, position_.y + h / 2, position_.x + w / 2, position_.y - h / 2);
  square.Normalize();
  return true;
}

void Anchor::TrimForSmallObject(const Math::Matrix& view, Math::Rectangle& square) const {
  if (!IsCorner(kind_)) return;
  float dx = 0;
  float dy = 0;
  float unused = 0;
  if (smallX_ != -1 && !PixelsToPage(view, 7.5f - static_cast<float>(smallX_), dx, unused)) dx = 0;
  if (smallY_ != -1 && !PixelsToPage(view, 7.5f - static_cast<float>(smallY_), unused, dy)) dy = 0;
  switch (kind_) {
    case kTopLeft:
      square.right -= dx;
      square.bottom += dy;
      break;
    case kTopRight:
      square.left += dx;
      square.bottom += dy;
      break;
    case kBottomRight:
    case kFreePoint:
      square.left += dx;
      square.top -= dy;
      break;
    case kBottomLeft:
      square.right -= dx;
      square.top -= dy;
      break;
    default: break;
  }
}

Math::Tetragon Anchor::Rotated(const Math::Rectangle& square, float angle) const {
  Math::Tetragon tetragon(square);
  Math::Matrix turn;
  turn.RotateAt(angle, position_, false);
  turn.TransformTetragon(tetragon);
  return tetragon;
}

bool Anchor::GetHitTetragon(const Math::Matrix& view, float angle, Math::Tetragon& tetragon) const {
  Math::Rectangle square;
  if (!GetHitSquare(view, square)) return false;
  TrimForSmallObject(view, square);
  tetragon = Rotated(square, angle);
  return true;
}

bool Anchor::GetInnerTetragon(const Math::Matrix& view, float angle, Math::Tetragon& tetragon) const {
  Math::Rectangle square;
  if (!GetHitSquare(view, square)) return false;
  const float third = square.GetWidth() / 3;
  const float thirdHigh = square.GetHeight() / 3;
  const bool left = kind_ == kTopLeft || kind_ == kBottomLeft || kind_ == kLeft;
  const bool right = kind_ == kTopRight || kind_ == kBottomRight || kind_ == kRight;
  const bool top = kind_ == kTopLeft || kind_ == kTop || kind_ == kTopRight;
  const bool bottom = kind_ == kBottomLeft || kind_ == kBottom || kind_ == kBottomRight;
  if (left) square.left += third;
  if (right) square.right -= third;
  if (top) square.top -= thirdHigh;
  if (bottom) square.bottom += thirdHigh;
  TrimForSmallObject(view, square);
  tetragon = Rotated(square, angle);
  return true;
}

int Anchor::HitResizeOnly(const Math::Point& point, const Math::Matrix& view, float angle) const {
  Math::Tetragon hit;
  if (!GetHitTetragon(view, angle, hit)) return kNoHit;
  return hit.Contains(point) ? GetCursor() : kNoHit;
}

int Anchor::HitResizeOrRotate(const Math::Point& point, const Math::Matrix& view, float angle) const {
  Math::Tetragon hit;
  Math::Tetragon inner;
  if (!GetHitTetragon(view, angle, hit) || !GetInnerTetragon(view, angle, inner)) return kNoHit;
  if (inner.Contains(point)) return GetCursor();
  return hit.Contains(point) ? kRotateCursor : kNoHit;
}

int Anchor::HitPoint(const Math::Point& point, const Math::Matrix& view, float angle) const {
  Math::Tetragon hit;
  if (!GetHitTetragon(view, angle, hit)) return kNoHit;
  Math::Rectangle core = hit.GetBound();
  core.Normalize();
  core.left += 2.5f;
  core.right -= 2.5f;
  core.bottom += 2.5f;
  core.top -= 2.5f;
  if (core.left <= core.right && core.bottom <= core.top && point.x >= core.left && point.x <= core.right &&
      point.y >= core.bottom && point.y <= core.top)
    return GetCursor();
  return hit.Contains(point) ? kRotateCursor : kNoHit;
}

void Anchor::PaintSquare(Graphics::RenderTarget& target, std::uint32_t color, const Math::Matrix& view, float angle,
                         bool filled) const {
  Math::Point at = position_;
  view.TransformPoint(at);
  const Graphics::Rect<float> square(at.x - 3, at.y - 3, at.x + 4, at.y + 4);
  RenderStateGuard guard(target);
  const float radians = static_cast<float>(-angle * std::numbers::pi / 180.0);
  target.RotateTransform(radians, Graphics::Point<float>(at.x + 0.5f, at.y + 0.5f));
  if (filled) {
    target.FillRectangle(square, std::make_shared<Graphics::SolidBrush>(color));
    return;
  }
  target.FillRectangle(square, std::make_shared<Graphics::SolidBrush>(0xFFFFFFFFu));
  target.StrokeRectangle(square, std::make_shared<Graphics::SolidBrush>(color), 0.0f, Graphics::StrokeParameters());
}

}  // namespace Tools
