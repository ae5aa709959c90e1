#pragma once
// A point of two floats: the base of the float geometry of all document code.

namespace Math {

class Point {
 public:
  Point() = default;
  Point(float x, float y) : x(x), y(y) {}

  // Float comparison: 0.0 equals -0.0, NaN equals nothing.
  bool operator==(const Point& other) const { return x == other.x && y == other.y; }
  bool operator!=(const Point& other) const { return !(*this == other); }

  Point& operator-=(const Point& other);
  Point& operator*=(float factor);
  Point& operator/=(float divisor);

  // Euclidean distance; the sum of squares is rounded to float before the root.
  float GetDistance(const Point& other) const;
  // Distance to the segment (x1, y1)-(x2, y2); a zero-length segment measures to its start.
  float GetDistanceToSegment(float x1, float y1, float x2, float y2) const;

  float x = 0;
  float y = 0;
};

}  // namespace Math
