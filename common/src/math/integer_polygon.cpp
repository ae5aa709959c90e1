#include "common/math/integer_polygon.h"

namespace Math {

namespace {
// Products of two 33-bit coordinate differences need more than 64 bits.
__extension__ using Wide = __int128;
}  // namespace

bool IntegerPolygonContains(std::span<const IntegerPoint> vertices, IntegerPoint point) {
  // Sample the scan line through the point. An edge takes part from its upper end
  // (inclusive) to its lower end (exclusive), so horizontal edges never count, a top
  // edge is inside and a bottom edge outside. An edge crossing the scan line at or left
  // of the point adds its direction; a point exactly on a left edge thus counts that edge
  // and lies inside, on a right edge it counts both and lies outside.
  int winding = 0;
  const std::size_t count = vertices.size();
  for (std::size_t i = 0; i < count; ++i) {
    const IntegerPoint& from = vertices[i];
    const IntegerPoint& to = vertices[(i + 1) % count];
    if (from.y == to.y) continue;
    const bool downward = from.y < to.y;
    const IntegerPoint& upper = downward ? from : to;
    const IntegerPoint& lower = downward ? to : from;
    if (point.y < upper.y || point.y >= lower.y) continue;
    // Crossing x = upper.x + (point.y - upper.y) * (lower.x - upper.x) / (lower.y - upper.y);
    // compare crossing <= point.x exactly, the denominator being positive.
    const Wide lhs = (Wide(point.x) - upper.x) * (Wide(lower.y) - upper.y);
    const Wide rhs = (Wide(point.y) - upper.y) * (Wide(lower.x) - upper.x);
    if (rhs <= lhs) winding += downward ? 1 : -1;
  }
  return winding != 0;
}

}  // namespace Math
