#pragma once
// The frame of a shape annotation: the unit square mapped by the annotation matrix. Squares,
// circles and polylines draw into the frame with its rotation taken out and put the rotation
// back as the appearance form's /Matrix. Plain functions of the matrix; no state.

#include <array>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"

namespace Core::ShapeFrame {

// The rotation of the matrix, in degrees counter-clockwise.
float Rotation(const Math::Matrix& matrix);
// The four corners of the unit square mapped by the matrix.
std::array<Math::Point, 4> Corners(const Math::Matrix& matrix);
// The bottom-up box of those corners.
Math::Rectangle Bound(const Math::Matrix& matrix);
// The matrix with its rotation undone about the centre of its frame.
Math::Matrix Unrotated(const Math::Matrix& matrix);
// A matrix mapping the unit square onto `frame`, turned by `degrees` about the frame's centre.
Math::Matrix Placed(const Math::Rectangle& frame, float degrees);
// `rect` grown by `margin` on every side (shrunk for a negative margin), bottom-up.
Math::Rectangle Grown(Math::Rectangle rect, float margin);

}  // namespace Core::ShapeFrame
