#include "main/tools/transform/transformer.h"

#include <cmath>
#include <numbers>

namespace Tools {

Math::Tetragon MapUnitSquare(const Math::Matrix& matrix) {
  Math::Tetragon unit(Math::Rectangle(0, 1, 1, 0));
  matrix.TransformTetragon(unit);
  return unit;
}

void Transformer::BeginDrag(const Math::Point& point, bool) {
  dragging_ = true;
  dragStart_ = point;
  RebuildAnchors();
}

void Transformer::EndDrag(const Math::Point&, const Math::Rectangle&) { dragging_ = false; }

void Transformer::Nudge(int direction, const Math::Rectangle& limits) {
  Math::Point p = GetCenter();
  BeginDrag(p, true);
  int k = (direction - GetPageRotation() / 90 + 4) % 4;
  if (k < 0) k += 4;
  switch (k) {
    case 0: p.x += 1; break;
    case 1: p.y -= 1; break;
    case 2: p.x -= 1; break;
    default: p.y += 1; break;
  }
  Drag(p);
  EndDrag(p, limits);
}

bool Transformer::IsRotating() const {
  for (const auto& anchor : anchors_)
    if (anchor->IsRotating()) return true;
  return false;
}

bool Transformer::HasUsableView() const {
  float w = 0;
  float h = 0;
  return Anchor::PixelsToPage(viewMatrix_, 1.0f, w, h);
}

int Transformer::HitTestAnchors(const Math::Point& point, float angle) const {
  if (!HasUsableView()) return kNoHit;
  for (const auto& anchor : anchors_) {
    const int hit = anchor->HitTest(point, viewMatrix_, angle);
    if (hit != kNoHit) return hit;
  }
  return kNoHit;
}

int Transformer::PressAnchor(const Math::Point& point, float angle) {
  activeAnchor_ = -1;
  if (!HasUsableView()) return kNoHit;
  for (std::size_t i = 0; i < anchors_.size(); ++i) {
    const int hit = anchors_[i]->Press(point, viewMatrix_, angle);
    if (hit != kNoHit) {
      activeAnchor_ = static_cast<int>(i);
      return hit;
    }
  }
  return kNoHit;
}

void Transformer::ReleaseAnchor() {
  if (Anchor* anchor = GetActiveAnchor()) anchor->Release();
  activeAnchor_ = -1;
}

Anchor* Transformer::GetActiveAnchor() const {
  if (activeAnchor_ < 0 || activeAnchor_ >= static_cast<int>(anchors_.size())) return nullptr;
  return anchors_[static_cast<std::size_t>(activeAnchor_)].get();
}

int Transformer::GetPageRotation() const {
  const Math::MatrixElements m = viewMatrix_.GetElements();
  const double degrees = std::atan2(static_cast<double>(m.b), -static_cast<double>(m.d)) * 180.0 / std::numbers::pi;
  if (degrees >= -45 && degrees < 45) return 0;
  if (degrees >= 45 && degrees < 135) return 90;
  if ((degrees >= 135 && degrees <= 180) || (degrees >= -180 && degrees < -135)) return 180;
  if (degrees >= -135 && degrees < -45) return 270;
  return 0;
}

void Transformer::UpdateAnchorOffsets(const Math::Tetragon& outline) {
  Math::Tetragon screen = outline;
  viewMatrix_.TransformTetragon(screen);
  const float w = screen.GetVertexDistance(1, 2);
  const float h = screen.GetVertexDistance(0, 1);
  const int width = std::isfinite(w) ? static_cast<int>(w) : 0;
  const int height = std::isfinite(h) ? static_cast<int>(h) : 0;
  for (const auto& anchor : anchors_) anchor->SetObjectScreenSize(width, height);
}

void Transformer::PaintAnchors(Graphics::RenderTarget& target, float angle, const Math::Tetragon& outline) {
  if (!active_) return;
  Math::Tetragon screen = outline;
  viewMatrix_.TransformTetragon(screen);
  // The drawing size 7 plus the hit size 15: shorter edges show no middle handles.
  constexpr float kThreshold = 22.0f;
  const float top = screen.GetVertexDistance(1, 2);
  const float left = screen.GetVertexDistance(0, 1);
  const std::uint32_t color = GetAnchorColor();
  // Middle handles give way to the corners of a short edge; without corners they always show.
  bool corners = false;
  for (const auto& anchor : anchors_) {
    const int kind = anchor->GetKind();
    corners = corners || kind == Anchor::kTopLeft || kind == Anchor::kTopRight || kind == Anchor::kBottomRight ||
              kind == Anchor::kBottomLeft;
  }
  for (const auto& anchor : anchors_) {
    const int kind = anchor->GetKind();
    if (!corners) {
      anchor->Paint(target, color, viewMatrix_, angle);
      continue;
    }
    if ((kind == Anchor::kTop || kind == Anchor::kBottom) && !(top > kThreshold)) continue;
    if ((kind == Anchor::kRight || kind == Anchor::kLeft) && !(left > kThreshold)) continue;
    anchor->Paint(target, color, viewMatrix_, angle);
  }
}

}  // namespace Tools
