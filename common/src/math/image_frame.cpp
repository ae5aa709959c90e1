#include "common/math/image_frame.h"

#include "single.h"

namespace Math {

using Detail::Single;

Tetragon MakeImageFrame(float marginX, float marginY, const Matrix& placement) {
  const MatrixComponents parts = placement.Decompose();
  const float dx = Single(static_cast<double>(marginX) / parts.scaleX);
  const float dy = Single(static_cast<double>(marginY) / parts.scaleY);
  const float low = -dx;
  const float bottom = -dy;
  const float high = Single(1.0 + dx);
  const float top = Single(1.0 + dy);
  Tetragon frame;
  frame.q = {Point(low, bottom), Point(low, top), Point(high, top), Point(high, bottom)};
  return placement.TransformTetragon(frame);
}

}  // namespace Math
