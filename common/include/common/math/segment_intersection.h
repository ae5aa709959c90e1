#pragma once
// Classifying intersection of two segments.

#include <cstdint>

#include "common/math/point.h"

namespace Math {

struct SegmentIntersection {
  static constexpr std::int32_t kParallel = 0;
  // Both segments on one line, overlapping or not.
  static constexpr std::int32_t kCollinear = 1;
  // The crossing is an end point of either segment.
  static constexpr std::int32_t kAtEndPoint = 2;
  static constexpr std::int32_t kCrossing = 3;
  // The lines cross outside at least one segment.
  static constexpr std::int32_t kOutside = 4;

  std::int32_t kind = kParallel;
  // The crossing of the two lines; (0, 0) for parallel and collinear segments.
  Point point;
};

SegmentIntersection IntersectSegments(const Point& a, const Point& b, const Point& c, const Point& d);

}  // namespace Math
