#pragma once
// A quadrilateral given by its four vertices q[0] to q[3]; the outline runs through them
// in order and closes back to q[0]. Made from a rectangle, q[0] is (left, bottom), q[1]
// (left, top), q[2] (right, top) and q[3] (right, bottom).

#include <array>
#include <cstdint>

#include "common/math/point.h"
#include "common/math/rectangle.h"

namespace Math {

class Tetragon {
 public:
  Tetragon() = default;
  Tetragon(float width, float height);
  explicit Tetragon(const Point& size);
  explicit Tetragon(const Rectangle& rectangle);

  // Distance between two vertices given by index 0 to 3; other indexes throw
  // std::out_of_range.
  float GetVertexDistance(std::uint8_t first, std::uint8_t second) const;
  // Bottom-up box of the four vertices.
  Rectangle GetBound() const;
  // Midpoint of q[1] and q[3].
  Point GetCenter() const;
  // Left and top from q[1], right and bottom from q[3]: meaningful when axis-aligned.
  Rectangle ToRectangle() const;
  // Strict interior test by projection onto the edges; exact for a parallelogram, and
  // points on the outline are outside.
  bool Contains(const Point& point) const;
  // Least distance to the outline, also for a point inside.
  float GetDistanceTo(const Point& point) const;
  void Offset(float dx, float dy);

  std::array<Point, 4> q{};
};

}  // namespace Math
