#include "common/math/vector.h"

#include <cmath>

#include "single.h"

namespace Math {

using Detail::Single;

Vector::Vector(float dx, float dy) : end(dx, dy) {}

Vector::Vector(const Point& start, const Point& end) : start(start), end(end) {}

float Vector::GetLength() const { return start.GetDistance(end); }

Point Vector::GetDirection() const {
  return Point(Single(static_cast<double>(end.x) - start.x), Single(static_cast<double>(end.y) - start.y));
}

float Vector::GetAngleTo(const Vector& other) const {
  const Point mine = GetDirection();
  const Point theirs = other.GetDirection();
  const float from = Single(std::atan2(static_cast<double>(mine.y), static_cast<double>(mine.x)));
  const float to = Single(std::atan2(static_cast<double>(theirs.y), static_cast<double>(theirs.x)));
  return Single(static_cast<double>(to) - from);
}

void Vector::Normalize() {
  const float length = GetLength();
  if (length == 0) {
    *this = Vector();
    return;
  }
  end = Point(Single((static_cast<double>(end.x) - start.x) / length),
              Single((static_cast<double>(end.y) - start.y) / length));
  start = Point();
}

Vector Vector::GetNormalized() const {
  Vector copy = *this;
  copy.Normalize();
  return copy;
}

void Vector::Scale(float factor) {
  end = Point(Single(start.x + (static_cast<double>(end.x) - start.x) * factor),
              Single(start.y + (static_cast<double>(end.y) - start.y) * factor));
}

Vector Vector::GetScaled(float factor) const {
  Vector copy = *this;
  copy.Scale(factor);
  return copy;
}

Vector Vector::operator-() const { return Vector(Point(-start.x, -start.y), Point(-end.x, -end.y)); }

}  // namespace Math
