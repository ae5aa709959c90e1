#pragma once
// A float rectangle stored as left, bottom, right, top. It serves page space (y up, top >
// bottom: "bottom-up") and window space (y down, top <= bottom: "top-down") alike; the
// coordinates are not ordered, and operations that depend on the direction read it from
// them and keep it.

#include <cstdint>
#include <vector>

#include "common/math/point.h"
#include "common/math/win_rect.h"

namespace Math {

class Tetragon;

class Rectangle {
 public:
  Rectangle() = default;
  Rectangle(float left, float top, float right, float bottom);
  Rectangle(const Point& topLeft, const Point& bottomRight);
  // Left and top 0, right and bottom the size.
  explicit Rectangle(const Point& size);
  Rectangle(float width, float height);
  Rectangle(std::uint32_t width, std::uint32_t height);
  explicit Rectangle(const RECT& rect);
  // The bottom-up bounding box of the points; no points give the zero rectangle.
  explicit Rectangle(const std::vector<Point>& points);

  void Set(float left, float top, float right, float bottom);

  // Bit-for-bit comparison of the four coordinates (0.0 and -0.0 differ).
  bool operator==(const Rectangle& other) const;
  bool operator!=(const Rectangle& other) const { return !(*this == other); }

  Rectangle& operator-=(const Point& offset);
  void ResetLeft() { left = 0; }
  void Offset(float dx, float dy);

  // Empty when narrower or lower than 0.0001.
  bool IsEmpty() const;
  float GetWidth() const;
  float GetHeight() const;
  float GetArea() const;
  Point GetSize() const;
  Point GetCenter() const;
  // The corners as stored, whatever the orientation.
  Point GetTopLeft() const { return Point(left, top); }
  Point GetTopRight() const { return Point(right, top); }
  Point GetBottomLeft() const { return Point(left, bottom); }
  Point GetBottomRight() const { return Point(right, bottom); }

  // Orders the coordinates so that the rectangle is bottom-up with left <= right.
  void Normalize();
  // Grows outward to integers in the rectangle's own orientation.
  void RoundOut();
  // Moves every edge inward by d (outward for a negative d).
  void Deflate(float d);

  // Inclusive containment in this rectangle's orientation (the other rectangle is
  // expected to share it).
  bool Contains(const Rectangle& other) const;
  bool Contains(const Point& point) const;
  bool Contains(const Tetragon& tetragon) const;

  // Becomes the intersection and keeps its orientation; a gap leaves a zero-wide or
  // zero-high rectangle. True when the result is at least 0.0001 wide and high.
  bool Intersect(const Rectangle& other);
  // Intersection with a window rectangle (top < bottom); an absent one clears this.
  void Intersect(const RECT* rect);
  bool IntersectsWith(const Rectangle& other) const;
  bool IntersectsWith(const Tetragon& tetragon) const;

  // Grows to cover the other; empty rectangles do not count.
  void Union(const Rectangle& other);
  // Grows to cover the other; a result without area becomes the zero rectangle.
  void Merge(const Rectangle& other);

  // Scales `inner` to fit into this rectangle, centred on the axis with room to spare,
  // and returns the scale. An inner rectangle without width or height cannot be scaled:
  // it is left unchanged and the result is 0.
  float FitCentered(Rectangle& inner) const;

  // Coordinates rounded (halves away from zero), always top-down.
  RECT ToRECT() const;

  // Covering rectangle of bottom-up rectangles; no rectangles give the zero rectangle.
  static Rectangle GetBound(const std::vector<Rectangle>& rectangles);
  // Bottom-up box of all vertices; no tetragons give the zero rectangle.
  static Rectangle GetBound(const std::vector<Tetragon>& tetragons);

  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

}  // namespace Math
