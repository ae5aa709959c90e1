/*
 * Takes an annotation matrix apart into an upright frame and a turn, and puts the two together
 * again. Unrotated and Placed both turn about the centre of the frame, so the centre stays where
 * it is in either direction.
 */
#include "core/annots/shapes/shape_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Core::ShapeFrame {

float Rotation(const Math::Matrix& matrix) {
  // A frame flat along x has no first column to measure; one flat both ways has no turn.
  const Math::MatrixElements m = matrix.GetElements();
  if (m.a == 0.0f && m.b == 0.0f) {
    if (m.c == 0.0f && m.d == 0.0f) return 0.0f;
    // The second column of a turned frame points along (-sin, cos), so c = -5 and d = 0 give
    // atan2(5, 0), which is 90 degrees.
    return static_cast<float>(std::atan2(-m.c, m.d) * 180.0 / std::numbers::pi);
  }
  return matrix.Decompose().rotation;
}

std::array<Math::Point, 4> Corners(const Math::Matrix& matrix) {
  std::array<Math::Point, 4> corners = {Math::Point(0, 0), Math::Point(1, 0), Math::Point(1, 1), Math::Point(0, 1)};
  for (Math::Point& corner : corners) matrix.TransformPoint(corner);
  return corners;
}

Math::Rectangle Bound(const Math::Matrix& matrix) {
  const std::array<Math::Point, 4> corners = Corners(matrix);
  Math::Rectangle box;
  box.left = box.right = corners[0].x;
  box.bottom = box.top = corners[0].y;
  for (const Math::Point& corner : corners) {
    box.left = std::min(box.left, corner.x);
    box.right = std::max(box.right, corner.x);
    box.bottom = std::min(box.bottom, corner.y);
    box.top = std::max(box.top, corner.y);
  }
  return box;
}

Math::Matrix Unrotated(const Math::Matrix& matrix) {
  const float degrees = Rotation(matrix);
  Math::Matrix unrotated = matrix;
  // The box of a turned frame has the same centre as the frame itself, so Bound can supply the
  // pivot.
  if (degrees != 0.0f) unrotated.RotateAt(-degrees, Bound(matrix).GetCenter(), false);
  return unrotated;
}

Math::Matrix Placed(const Math::Rectangle& frame, float degrees) {
  Math::Rectangle box = frame;
  box.Normalize();
  Math::Matrix matrix(box.GetWidth(), 0.0f, 0.0f, box.GetHeight(), box.left, box.bottom);
  if (degrees != 0.0f) matrix.RotateAt(degrees, box.GetCenter(), false);
  return matrix;
}

// Shrinking 0..10 with a margin of -8 gives 8 and 2, which the checks below collapse to 5 on both
// sides.
Math::Rectangle Grown(Math::Rectangle rect, float margin) {
  rect.Normalize();
  rect.left -= margin;
  rect.right += margin;
  rect.bottom -= margin;
  rect.top += margin;
  // Never inside out: a margin wider than the shape leaves a line or point at its centre.
  if (rect.left > rect.right) rect.left = rect.right = (rect.left + rect.right) / 2.0f;
  if (rect.bottom > rect.top) rect.bottom = rect.top = (rect.bottom + rect.top) / 2.0f;
  return rect;
}

}  // namespace Core::ShapeFrame
