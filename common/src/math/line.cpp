#include "common/math/line.h"

#include <algorithm>
#include <cmath>

#include "single.h"

namespace Math {

using Detail::kLineTolerance;
using Detail::Single;

Line::Line(const Point& p1, const Point& p2)
    : minX(std::min(p1.x, p2.x)), minY(std::min(p1.y, p2.y)), maxX(std::max(p1.x, p2.x)), maxY(std::max(p1.y, p2.y)) {
  if (p1.x == p2.x && p1.y == p2.y) {
    kind = kSinglePoint;
  } else if (p1.y == p2.y) {
    kind = kHorizontal;
    second = p1.y;
  } else if (p1.x == p2.x) {
    kind = kVertical;
    first = p1.x;
  } else {
    kind = kSloped;
    first = Single((static_cast<double>(p2.y) - p1.y) / (static_cast<double>(p2.x) - p1.x));
    second = Single(p1.y - static_cast<double>(p1.x) * first);
  }
}

bool Line::Contains(const Point& point) const {
  if (kind == kVertical) {
    if (!(point.x > first - kLineTolerance && point.x < first + kLineTolerance)) return false;
  } else if (kind != kSinglePoint) {
    const double y = Single(static_cast<double>(first) * point.x + second);
    if (!(point.y > y - kLineTolerance && point.y < y + kLineTolerance)) return false;
  }
  return minX <= point.x && point.x <= maxX && minY <= point.y && point.y <= maxY;
}

bool IntersectLines(const Line& line1, const Line& line2, Point& point) {
  if (line1.kind == Line::kSinglePoint || line2.kind == Line::kSinglePoint) return false;
  if (line1.kind == Line::kVertical && line2.kind == Line::kVertical) return false;
  if (line1.kind == line2.kind && std::abs(static_cast<double>(line1.first) - line2.first) < kLineTolerance) {
    return false;
  }
  Point crossing;
  if (line1.kind == Line::kVertical) {
    crossing.x = line1.first;
    crossing.y = Single(static_cast<double>(line2.first) * crossing.x + line2.second);
  } else if (line2.kind == Line::kVertical) {
    crossing.x = line2.first;
    crossing.y = Single(static_cast<double>(line1.first) * crossing.x + line1.second);
  } else {
    crossing.x =
        Single((static_cast<double>(line2.second) - line1.second) / (static_cast<double>(line1.first) - line2.first));
    crossing.y = Single(static_cast<double>(crossing.x) * line1.first + line1.second);
  }
  point = crossing;
  return line1.Contains(crossing) && line2.Contains(crossing);
}

}  // namespace Math
