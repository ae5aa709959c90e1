#include "main/tools/transform/text_block_anchor.h"

#include <algorithm>
#include <cmath>

#include "main/tools/transform/text_block_transformer.h"

namespace Tools {

namespace {

// Degrees from radians with the rotation drags' constant.
constexpr double kPi = 3.1415;

}  // namespace

int TextBlockAnchor::HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const {
  return HitResizeOnly(point, view, angle);
}

int TextBlockAnchor::Press(const Math::Point& point, const Math::Matrix& view, float angle) {
  const int hit = HitTest(point, view, angle);
  if (hit != kNoHit) {
    press_ = point;
    SetPressed(true);
  }
  return hit;
}

void TextBlockAnchor::Paint(Graphics::RenderTarget& target, std::uint32_t color, const Math::Matrix& view,
                            float angle) {
  PaintSquare(target, color, view, angle, false);
}

Math::Point TextBlockAnchor::ToFrame(const Math::Point& page) const { return owner_.GetBlock().FromPage(page); }

Math::Point TextBlockAnchor::ToPage(const Math::Point& frame) const { return owner_.GetBlock().ToPage(frame); }

Math::Rectangle TextBlockAnchor::BlockRect() const { return owner_.GetBlock().GetBoundingRect(); }

Math::Rectangle TextBlockAnchor::Widened(Math::Rectangle rect) const {
  const float m = owner_.GetMargin();
  rect.left -= m;
  rect.right += m;
  return rect;
}

Math::Tetragon TextBlockAnchor::Mapped(const Math::Rectangle& rect) const {
  return owner_.GetBlock().ToPage(Math::Tetragon(rect));
}

// --- Move ---

int MoveTextBlockAnchor::HitTest(const Math::Point& point, const Math::Matrix& view, float) const {
  float b = 0;
  float unused = 0;
  if (!PixelsToPage(view, 3.0f, b, unused)) return kNoHit;
  const Math::Point p = ToFrame(point);
  const Math::Rectangle r = Widened(BlockRect());
  Math::Rectangle inner(r.left + b, r.top - b, r.right - b, r.bottom + b);
  if (inner.left < inner.right && inner.bottom < inner.top && inner.Contains(p)) return kNoHit;
  const Math::Rectangle outer(r.left - b, r.top + b, r.right + b, r.bottom - b);
  return outer.Contains(p) ? kMoveCursor : kNoHit;
}

void MoveTextBlockAnchor::Drag(const Math::Point& point) {
  const Math::Point start = Owner().Start();
  offset_ = Math::Point(start.x - point.x, start.y - point.y);
  const Math::Point corner = Mapped(BlockRect()).q[1];
  Owner().Target() = Math::Point(corner.x - offset_.x, corner.y - offset_.y);
}

Math::Tetragon MoveTextBlockAnchor::GetOffset() {
  Math::Tetragon outline = Owner().GetOutline();
  outline.Offset(-offset_.x, -offset_.y);
  return outline;
}

// --- Corners ---

int ScaleRotateTextBlockAnchor::HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const {
  return HitResizeOrRotate(point, view, angle);
}

int ScaleRotateTextBlockAnchor::Press(const Math::Point& point, const Math::Matrix& view, float angle) {
  const int hit = TextBlockAnchor::Press(point, view, angle);
  rotating_ = hit == kRotateCursor;
  delta_ = 0;
  return hit;
}

void ScaleRotateTextBlockAnchor::Release() {
  TextBlockAnchor::Release();
  rotating_ = false;
  delta_ = 0;
}

void ScaleRotateTextBlockAnchor::Place(const Math::Tetragon& outline) {
  switch (GetKind()) {
    case kTopLeft: SetPosition(outline.q[1]); break;
    case kTopRight: SetPosition(outline.q[2]); break;
    case kBottomRight: SetPosition(outline.q[3]); break;
    case kBottomLeft: SetPosition(outline.q[0]); break;
    default: break;
  }
}

namespace {

// The dragged corner and the one opposite, in the frame.
void Corners(int kind, const Math::Rectangle& r, Math::Point& dragged, Math::Point& fixed) {
  switch (kind) {
    case Anchor::kTopLeft:
      dragged = Math::Point(r.left, r.top);
      fixed = Math::Point(r.right, r.bottom);
      break;
    case Anchor::kTopRight:
      dragged = Math::Point(r.right, r.top);
      fixed = Math::Point(r.left, r.bottom);
      break;
    case Anchor::kBottomRight:
      dragged = Math::Point(r.right, r.bottom);
      fixed = Math::Point(r.left, r.top);
      break;
    default:
      dragged = Math::Point(r.left, r.bottom);
      fixed = Math::Point(r.right, r.top);
      break;
  }
}

}  // namespace

void ScaleRotateTextBlockAnchor::Drag(const Math::Point& point) {
  if (!IsPressed()) return;
  if (rotating_) {
    const Math::Point c = Owner().GetOutline().GetCenter();
    const Math::Point at = GetPosition();
    const double to = std::atan2(static_cast<double>(point.y) - c.y, static_cast<double>(point.x) - c.x);
    const double from = std::atan2(static_cast<double>(at.y) - c.y, static_cast<double>(at.x) - c.x);
    delta_ = static_cast<float>((to - from) * 180 / kPi);
    const Math::Tetragon turned = GetOffset();
    Owner().Target() = Owner().GetBlock().IsMirrored() ? turned.q[0] : turned.q[1];
    return;
  }
  const Math::Rectangle r = BlockRect();
  Math::Point dragged;
  Math::Point fixed;
  Corners(GetKind(), r, dragged, fixed);
  const Math::Point p = ToFrame(point);
  const Math::Point pressed = ToFrame(GetPressPoint());
  const Math::Point moved(dragged.x + p.x - pressed.x, dragged.y + p.y - pressed.y);
  const float w = r.GetWidth();
  const float h = r.GetHeight();
  const float l = w > 0 ? std::fabs(moved.x - fixed.x) / w : 0;
  const float g = h > 0 ? std::fabs(moved.y - fixed.y) / h : 0;
  const float s = std::max(l, g);
  const Math::Point corner(fixed.x + (dragged.x - fixed.x) * s, fixed.y + (dragged.y - fixed.y) * s);
  Owner().Target() = ToPage(corner);
}

float ScaleRotateTextBlockAnchor::GetScalePercent() const {
  const Math::Rectangle r = BlockRect();
  Math::Point dragged;
  Math::Point fixed;
  Corners(GetKind(), r, dragged, fixed);
  const Math::Point t = ToFrame(Owner().Target());
  const float w = r.GetWidth();
  const float h = r.GetHeight();
  const float sx = w > 0 ? std::fabs(t.x - fixed.x) / w : 0;
  const float sy = h > 0 ? std::fabs(t.y - fixed.y) / h : 0;
  return std::max(sx, sy) * 100;
}

Math::Rectangle ScaleRotateTextBlockAnchor::GetNewRect(float percent) {
  const Math::Rectangle r = BlockRect();
  Math::Point dragged;
  Math::Point fixed;
  Corners(GetKind(), r, dragged, fixed);
  const float s = percent / 100;
  const Math::Point corner(fixed.x + (dragged.x - fixed.x) * s, fixed.y + (dragged.y - fixed.y) * s);
  return Widened(Math::Rectangle(std::min(corner.x, fixed.x), std::max(corner.y, fixed.y), std::max(corner.x, fixed.x),
                                 std::min(corner.y, fixed.y)));
}

Math::Tetragon ScaleRotateTextBlockAnchor::GetOffset() {
  if (!rotating_) return Mapped(GetNewRect(GetScalePercent()));
  Math::Tetragon outline = Owner().GetOutline();
  Math::Matrix turn;
  turn.RotateAt(delta_, outline.GetCenter(), false);
  return turn.TransformTetragon(outline);
}

// --- Width ---

int StretchTextBlockAnchor::HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const {
  return HitResizeOnly(point, view, angle);
}

void StretchTextBlockAnchor::Place(const Math::Tetragon& outline) {
  if (GetKind() == kRight) SetPosition(EdgeMiddle(outline.q[2], outline.q[3]));
  if (GetKind() == kLeft) SetPosition(EdgeMiddle(outline.q[0], outline.q[1]));
}

void StretchTextBlockAnchor::Drag(const Math::Point& point) {
  if (IsPressed()) Owner().Target() = point;
}

float StretchTextBlockAnchor::GetScalePercent() const {
  const Math::Point t = ToFrame(Owner().Target());
  if (t.x == ToFrame(GetPressPoint()).x) return 100;
  const Math::Rectangle r = BlockRect();
  const float m = Owner().GetMargin();
  const float d = GetKind() == kRight ? std::fabs(t.x - (r.left - m)) : std::fabs((r.right + m) - t.x);
  const float w = r.GetWidth();
  return w > 0 ? (d - 2 * m) / w * 100 : 100;
}

Math::Rectangle StretchTextBlockAnchor::GetNewRect(float percent) {
  Math::Rectangle r = BlockRect();
  const float width = r.GetWidth() * percent / 100;
  if (GetKind() == kRight)
    r.right = r.left + width;
  else
    r.left = r.right - width;
  return Widened(r);
}

// --- Height ---

int StretchVerticalTextBlockAnchor::HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const {
  return HitResizeOnly(point, view, angle);
}

int StretchVerticalTextBlockAnchor::GetCursor() const {
  if (GetKind() == kTop) return kResizeNorth;
  if (GetKind() == kBottom) return kResizeSouth;
  return kMoveCursor;
}

void StretchVerticalTextBlockAnchor::Place(const Math::Tetragon& outline) {
  if (GetKind() == kTop) SetPosition(EdgeMiddle(outline.q[1], outline.q[2]));
  if (GetKind() == kBottom) SetPosition(EdgeMiddle(outline.q[0], outline.q[3]));
}

void StretchVerticalTextBlockAnchor::Drag(const Math::Point& point) {
  if (!IsPressed()) return;
  // Only the travel along the block's own vertical counts.
  const float dy = ToFrame(point).y - ToFrame(Owner().Start()).y;
  const Math::Rectangle r = BlockRect();
  const float edge = GetKind() == kTop ? r.top : r.bottom;
  Owner().Target() = ToPage(Math::Point(r.left, edge + dy));
}

float StretchVerticalTextBlockAnchor::GetScalePercent() const {
  const Math::Rectangle r = BlockRect();
  const float y = ToFrame(Owner().Target()).y;
  const float edge = GetKind() == kTop ? r.top : r.bottom;
  const float h = r.GetHeight();
  if (y == edge || !(h > 0)) return 100;
  const float opposite = GetKind() == kTop ? r.bottom : r.top;
  return std::fabs(y - opposite) / h * 100;
}

Math::Rectangle StretchVerticalTextBlockAnchor::GetNewRect(float percent) {
  const Math::Rectangle r = BlockRect();
  const float s = percent / 100;
  const float width = r.GetWidth() * s;
  const float height = r.GetHeight() * s;
  const float centre = (r.left + r.right) / 2;
  Math::Rectangle n;
  n.left = centre - width / 2;
  n.right = n.left + width;
  const float y = ToFrame(Owner().Target()).y;
  if (GetKind() == kTop) {
    // Above the bottom edge the bottom stays; dragged below it, the block goes under that edge.
    n.bottom = y > r.bottom ? r.bottom : r.bottom - height;
    n.top = n.bottom + height;
  } else {
    n.top = y < r.top ? r.top : r.top + height;
    n.bottom = n.top - height;
  }
  Owner().Target() = ToPage(Math::Point(n.left, y));
  return Widened(n);
}

Math::Tetragon StretchVerticalTextBlockAnchor::GetOffset() { return Mapped(GetNewRect(GetScalePercent())); }

}  // namespace Tools
