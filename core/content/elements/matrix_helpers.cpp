/*
 * Copies geometry between the two matrix and rectangle types, and maps rectangles by taking the
 * bounds of their transformed corners. Bounds does that work in double precision for both
 * TransformBounds and the pixel snapping, and rounds to float only at the end.
 */
#include "core/content/elements/matrix_helpers.h"

#include <algorithm>
#include <cmath>

namespace Core {
namespace {

struct Coefficients {
  double a, b, c, d, e, f;
};

Coefficients Of(const Math::Matrix& matrix) {
  const auto m = matrix.GetElements();
  return {m.a, m.b, m.c, m.d, m.e, m.f};
}

// The first corner seeds the minima and maxima; starting from 0 would wrongly pull the origin into
// the box.
Math::Rectangle Bounds(const Coefficients& m, const Math::Rectangle& rect) {
  const double xs[] = {rect.left, rect.right, rect.left, rect.right};
  const double ys[] = {rect.bottom, rect.bottom, rect.top, rect.top};
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    const double x = m.a * xs[i] + m.c * ys[i] + m.e;
    const double y = m.b * xs[i] + m.d * ys[i] + m.f;
    if (i == 0) {
      minX = maxX = x;
      minY = maxY = y;
    } else {
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  Math::Rectangle result;
  result.left = static_cast<float>(minX);
  result.right = static_cast<float>(maxX);
  result.bottom = static_cast<float>(minY);
  result.top = static_cast<float>(maxY);
  return result;
}

}  // namespace

Graphics::Matrix& ToGraphicsMatrix(Graphics::Matrix& out, const Math::Matrix& matrix) {
  const auto m = matrix.GetElements();
  out = Graphics::Matrix(m.a, m.b, m.c, m.d, m.e, m.f);
  return out;
}

Math::Matrix& ToMathMatrix(Math::Matrix& out, const Graphics::Matrix& matrix) {
  out.SetElements(matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f);
  return out;
}

Graphics::Point<float>& ToGraphicsPoint(Graphics::Point<float>& out, const Math::Point& point) {
  out = Graphics::Point<float>(point.x, point.y);
  return out;
}

// The exact test skips the corner pass, so an upside-down rectangle is normalized only under other
// matrices.
Math::Rectangle TransformBounds(const Math::Matrix& matrix, const Math::Rectangle& rect) {
  const auto m = matrix.GetElements();
  if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == 0 && m.f == 0) return rect;
  return Bounds(Of(matrix), rect);
}

// Only the vertical edges are ordered; left and right are taken as given.
Math::Rectangle ToNormalizedRect(const Graphics::Rect<float>& rect) {
  Math::Rectangle result;
  result.left = rect.left;
  result.right = rect.right;
  result.bottom = std::min(rect.top, rect.bottom);
  result.top = std::max(rect.top, rect.bottom);
  return result;
}

// Maps to device space, rounds outwards and maps back. With a scale of 2, edges 0.3 and 1.2 become
// 0.6 and 2.4, snap to 0 and 3, and return as 0 and 1.5.
Math::Rectangle SnapRectToDevicePixels(const Math::Rectangle& rect, const Math::Matrix& matrix) {
  const Coefficients m = Of(matrix);
  // Quarter turns pass, since their a and d are both 0.
  if ((m.a != 0 || m.d != 0) && (m.b != 0 || m.c != 0)) return rect;
  const double det = m.a * m.d - m.b * m.c;
  if (det == 0 || !std::isfinite(det)) return rect;
  Math::Rectangle device = TransformBounds(matrix, rect);
  device.left = static_cast<float>(std::floor(static_cast<double>(device.left)));
  device.bottom = static_cast<float>(std::floor(static_cast<double>(device.bottom)));
  device.right = static_cast<float>(std::ceil(static_cast<double>(device.right)));
  device.top = static_cast<float>(std::ceil(static_cast<double>(device.top)));
  Coefficients inverse{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
  // The inverse shift undoes the original one after scaling: a = 2 and e = 4 give a = 0.5 and e =
  // -2.
  inverse.e = -(m.e * inverse.a + m.f * inverse.c);
  inverse.f = -(m.e * inverse.b + m.f * inverse.d);
  return Bounds(inverse, device);
}

bool IsExactIdentity(const Math::Matrix& matrix) {
  const auto m = matrix.GetElements();
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == 0 && m.f == 0;
}

// A nonzero determinant is not enough: a very small one can still overflow the float coefficients
// of the inverse, so these are checked too.
bool IsInvertible(const Math::Matrix& matrix) {
  const auto m = matrix.GetElements();
  const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
  if (det == 0 || !std::isfinite(det)) return false;
  const auto inverse = matrix.GetInverse().GetElements();
  for (const float v : {inverse.a, inverse.b, inverse.c, inverse.d, inverse.e, inverse.f}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace Core
