#pragma once
// A straight line of the page-turn geometry, a·x + b·y + c = 0 in book coordinates, and the
// crossing of two lines.

#include <cmath>

#include "common/math/point.h"

namespace View {

struct BookLine {
  // Determinants closer to zero than this make two lines parallel.
  static constexpr float kParallel = 0.001f;

  // The line through `point` whose normal is `normal`.
  static BookLine ByNormal(const Math::Point& normal, const Math::Point& point) {
    return {normal.x, normal.y, -(normal.x * point.x + normal.y * point.y)};
  }
  static BookLine Through(const Math::Point& p, const Math::Point& q) {
    return ByNormal(Math::Point(q.y - p.y, p.x - q.x), p);
  }

  // By Cramer's rule; parallel lines cross at (0, 0), which keeps the geometry finite.
  Math::Point Cross(const BookLine& other) const {
    const float det = a * other.b - other.a * b;
    if (std::abs(det) < kParallel) return {};
    return Math::Point((-c * other.b + other.c * b) / det, (-a * other.c + other.a * c) / det);
  }

  float a = 0;
  float b = 0;
  float c = 0;
};

}  // namespace View
