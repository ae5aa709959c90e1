#include "geometry/transformed_bound.h"

#include <algorithm>

namespace Graphics {

Rect<float> GetTransformedBound(const Matrix& matrix, const Rect<float>& rect) {
  if (matrix.IsIdentity()) return rect;
  const Point<float> corners[4] = {
      matrix.TransformPoint(Point<float>(rect.left, rect.top)),
      matrix.TransformPoint(Point<float>(rect.right, rect.top)),
      matrix.TransformPoint(Point<float>(rect.right, rect.bottom)),
      matrix.TransformPoint(Point<float>(rect.left, rect.bottom)),
  };
  Rect<float> bound(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
  for (const Point<float>& p : corners) {
    bound.left = std::min(bound.left, p.x);
    bound.top = std::min(bound.top, p.y);
    bound.right = std::max(bound.right, p.x);
    bound.bottom = std::max(bound.bottom, p.y);
  }
  return bound;
}

}  // namespace Graphics
