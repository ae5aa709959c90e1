#pragma once
// The line through two points, described for intersection, and the crossing of two lines
// within both segments.

#include <cstdint>

#include "common/math/point.h"

namespace Math {

class Line {
 public:
  static constexpr std::int32_t kSinglePoint = 0;
  static constexpr std::int32_t kVertical = 1;
  static constexpr std::int32_t kHorizontal = 2;
  static constexpr std::int32_t kSloped = 3;

  Line() = default;
  Line(const Point& p1, const Point& p2);

  // On the line within 0.001 and inside the box of the two points (inclusive). A
  // single-point line contains only its point.
  bool Contains(const Point& point) const;

  // The slope for a sloped line, the x of a vertical one, 0 otherwise.
  float first = 0;
  // The intercept at x = 0 for a sloped line, the y of a horizontal one (read as
  // y = 0*x + second), 0 otherwise.
  float second = 0;
  std::int32_t kind = kSinglePoint;
  // The box of the two points.
  float minX = 0;
  float minY = 0;
  float maxX = 0;
  float maxY = 0;
};

// Writes the crossing of the two lines to `point` and says whether it lies on both
// segments. False without writing for single points, two vertical lines and lines of one
// kind whose first values differ by less than 0.001.
bool IntersectLines(const Line& line1, const Line& line2, Point& point);

}  // namespace Math
