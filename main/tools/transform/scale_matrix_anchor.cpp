#include "main/tools/transform/scale_matrix_anchor.h"

namespace Tools {

int ScaleMatrixAnchor::HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const {
  return HitResizeOnly(point, view, angle);
}

int ScaleMatrixAnchor::Press(const Math::Point& point, const Math::Matrix& view, float angle) {
  const int hit = HitTest(point, view, angle);
  if (hit != kNoHit) {
    start_ = *target_;
    pressPosition_ = GetPosition();
    SetPressed(true);
  }
  return hit;
}

void ScaleMatrixAnchor::Drag(const Math::Point& point) {
  if (!IsPressed()) return;
  *target_ = start_;
  ApplyDrag(point, start_.GetInverse());
}

void ScaleMatrixAnchor::ApplyDrag(const Math::Point& point, const Math::Matrix& inverseStart) {
  Math::Point unit = point;
  inverseStart.TransformPoint(unit);
  const float u = unit.x;
  const float v = unit.y;
  // A unit point p becomes s*p + t before the start matrix.
  float sx = 1;
  float sy = 1;
  float tx = 0;
  float ty = 0;
  switch (GetKind()) {
    case kTopLeft:
      sx = sy = v;
      tx = 1 - v;
      break;
    case kTop: sy = v; break;
    case kTopRight: sx = sy = v; break;
    case kRight: sx = u; break;
    case kBottomRight:
      sx = sy = 1 - v;
      ty = v;
      break;
    case kBottom:
      sy = 1 - v;
      ty = v;
      break;
    case kBottomLeft:
      sx = sy = 1 - v;
      tx = ty = v;
      break;
    case kLeft:
      sx = 1 - u;
      tx = u;
      break;
    default: return;
  }
  target_->Translate(tx, ty, true);
  target_->Scale(sx * 100, sy * 100, true);
}

void ScaleMatrixAnchor::Paint(Graphics::RenderTarget& target, std::uint32_t color, const Math::Matrix& view,
                              float angle) {
  PaintSquare(target, color, view, angle, false);
}

}  // namespace Tools
