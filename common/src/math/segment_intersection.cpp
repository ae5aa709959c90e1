#include "common/math/segment_intersection.h"

#include "single.h"

namespace Math {

using Detail::Single;

SegmentIntersection IntersectSegments(const Point& a, const Point& b, const Point& c, const Point& d) {
  auto diff = [](float x, float y) { return static_cast<double>(x) - y; };
  const float den = Single(diff(c.x, d.x) * diff(b.y, a.y) - diff(b.x, a.x) * diff(c.y, d.y));
  const float nu = Single(diff(c.x, a.x) * diff(b.y, a.y) - diff(c.y, a.y) * diff(b.x, a.x));
  const float nt = Single(diff(c.y, a.y) * diff(c.x, d.x) - diff(c.x, a.x) * diff(c.y, d.y));

  SegmentIntersection result;
  if (den == 0) {
    result.kind = (nu == 0 && nt == 0) ? SegmentIntersection::kCollinear : SegmentIntersection::kParallel;
    return result;
  }
  const float t = Single(static_cast<double>(nt) / den);
  const float u = Single(static_cast<double>(nu) / den);
  result.point = Point(Single(a.x + diff(b.x, a.x) * t), Single(a.y + diff(b.y, a.y) * t));
  if (u < 0 || u > 1 || t < 0 || t > 1) {
    result.kind = SegmentIntersection::kOutside;
  } else if (u == 0 || u == 1 || t == 0 || t == 1) {
    result.kind = SegmentIntersection::kAtEndPoint;
  } else {
    result.kind = SegmentIntersection::kCrossing;
  }
  return result;
}

}  // namespace Math
