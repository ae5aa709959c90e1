#pragma once
// A directed segment from start to end: directions, lengths and angles.

#include "common/math/point.h"

namespace Math {

class Vector {
 public:
  Vector() = default;
  // From the origin to (dx, dy).
  Vector(float dx, float dy);
  Vector(const Point& start, const Point& end);

  // The sum of squares is rounded to float before the root.
  float GetLength() const;
  // end - start
  Point GetDirection() const;
  // Radians from this direction to the other's, not reduced: between -2*pi and 2*pi.
  float GetAngleTo(const Vector& other) const;
  // Start becomes the origin and end the unit direction; a zero-length vector becomes
  // all zero.
  void Normalize();
  Vector GetNormalized() const;
  // Keeps the start and scales the direction.
  void Scale(float factor);
  Vector GetScaled(float factor) const;
  // Both points mirrored through the origin.
  Vector operator-() const;

  Point start;
  Point end;
};

}  // namespace Math
