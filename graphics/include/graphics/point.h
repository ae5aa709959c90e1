#pragma once
// A point of the imaging library, in float (drawing coordinates) or int (pixels).

namespace Graphics {

template <typename T>
struct Point {
  T x;
  T y;

  constexpr Point() : x(0), y(0) {}
  constexpr Point(T x_, T y_) : x(x_), y(y_) {}

  // Exact comparison: 0 equals -0, a not-a-number equals nothing.
  friend constexpr bool operator==(const Point& l, const Point& r) { return l.x == r.x && l.y == r.y; }
  friend constexpr bool operator!=(const Point& l, const Point& r) { return !(l == r); }
};

}  // namespace Graphics
