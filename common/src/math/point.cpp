#include "common/math/point.h"

#include <cmath>

#include "single.h"

namespace Math {

using Detail::Single;

Point& Point::operator-=(const Point& other) {
  x = Single(static_cast<double>(x) - other.x);
  y = Single(static_cast<double>(y) - other.y);
  return *this;
}

Point& Point::operator*=(float factor) {
  x = Single(static_cast<double>(x) * factor);
  y = Single(static_cast<double>(y) * factor);
  return *this;
}

Point& Point::operator/=(float divisor) {
  x = Single(static_cast<double>(x) / divisor);
  y = Single(static_cast<double>(y) / divisor);
  return *this;
}

float Point::GetDistance(const Point& other) const {
  const double dx = static_cast<double>(x) - other.x;
  const double dy = static_cast<double>(y) - other.y;
  return Single(std::sqrt(static_cast<double>(Single(dx * dx + dy * dy))));
}

float Point::GetDistanceToSegment(float x1, float y1, float x2, float y2) const {
  const Point start(x1, y1);
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  const double along = (static_cast<double>(x) - x1) * dx + (static_cast<double>(y) - y1) * dy;
  const double lengthSquared = dx * dx + dy * dy;
  if (along <= 0) return GetDistance(start);
  if (along >= lengthSquared) return GetDistance(Point(x2, y2));
  const double fraction = along / lengthSquared;
  return GetDistance(Point(Single(x1 + dx * fraction), Single(y1 + dy * fraction)));
}

}  // namespace Math
