#include "main/tools/transform/rotate_matrix_anchor.h"

#include <cmath>
#include <numbers>

#include "main/tools/transform/transformer.h"

namespace Tools {

int RotateMatrixAnchor::HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const {
  return HitResizeOrRotate(point, view, angle);
}

int RotateMatrixAnchor::Press(const Math::Point& point, const Math::Matrix& view, float angle) {
  const int hit = ScaleMatrixAnchor::Press(point, view, angle);
  rotating_ = hit == kRotateCursor;
  return hit;
}

void RotateMatrixAnchor::Release() {
  ScaleMatrixAnchor::Release();
  rotating_ = false;
}

void RotateMatrixAnchor::ApplyDrag(const Math::Point& point, const Math::Matrix& inverseStart) {
  if (!rotating_) {
    ScaleMatrixAnchor::ApplyDrag(point, inverseStart);
    return;
  }
  Math::Rectangle bound = MapUnitSquare(GetStartMatrix()).GetBound();
  const Math::Point centre = bound.GetCenter();
  const Math::Point grabbed = GetPressPosition();
  const double from = std::atan2(static_cast<double>(grabbed.y) - centre.y, static_cast<double>(grabbed.x) - centre.x);
  const double to = std::atan2(static_cast<double>(point.y) - centre.y, static_cast<double>(point.x) - centre.x);
  const double theta = (from - to) * 180.0 / std::numbers::pi;
  Target().RotateAt(static_cast<float>(-theta), centre, false);
}

}  // namespace Tools
