#pragma once
// Hit test of an integer point against a polygon region, as window regions built from a
// polygon answer it: nonzero winding, and a point on the outline belongs to the region
// only on a left or top edge (right and bottom edges are outside).

#include <cstdint>
#include <span>

namespace Math {

struct IntegerPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The outline runs through the vertices in order and closes back to the first.
bool IntegerPolygonContains(std::span<const IntegerPoint> vertices, IntegerPoint point);

}  // namespace Math
