#include "common/math/tetragon.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "single.h"

namespace Math {

using Detail::Single;

Tetragon::Tetragon(float width, float height)
    : q{Point(0, 0), Point(0, height), Point(width, height), Point(width, 0)} {}

Tetragon::Tetragon(const Point& size) : Tetragon(size.x, size.y) {}

Tetragon::Tetragon(const Rectangle& r) : q{r.GetBottomLeft(), r.GetTopLeft(), r.GetTopRight(), r.GetBottomRight()} {}

float Tetragon::GetVertexDistance(std::uint8_t first, std::uint8_t second) const {
  if (first >= q.size() || second >= q.size()) {
    throw std::out_of_range("tetragon vertex index out of range");
  }
  return q[first].GetDistance(q[second]);
}

Rectangle Tetragon::GetBound() const { return Rectangle(std::vector<Point>(q.begin(), q.end())); }

Point Tetragon::GetCenter() const {
  return Point(Single((static_cast<double>(q[3].x) - q[1].x) * 0.5 + q[1].x),
               Single((static_cast<double>(q[1].y) - q[3].y) * 0.5 + q[3].y));
}

Rectangle Tetragon::ToRectangle() const { return Rectangle(q[1].x, q[1].y, q[3].x, q[3].y); }

bool Tetragon::Contains(const Point& point) const {
  // Each edge is paired with the opposite one by projecting onto it: the projection of
  // an inside point lies strictly within the edge's extent.
  static constexpr int kEdges[4][2] = {{2, 1}, {3, 2}, {0, 3}, {1, 0}};
  for (const auto& edge : kEdges) {
    const Point& start = q[edge[0]];
    const Point& end = q[edge[1]];
    const double dx = static_cast<double>(end.x) - start.x;
    const double dy = static_cast<double>(end.y) - start.y;
    const double projection =
        (static_cast<double>(point.x) - start.x) * dx + (static_cast<double>(point.y) - start.y) * dy;
    if (!(projection > 0 && projection < dx * dx + dy * dy)) return false;
  }
  return true;
}

float Tetragon::GetDistanceTo(const Point& point) const {
  float least = point.GetDistanceToSegment(q[1].x, q[1].y, q[2].x, q[2].y);
  least = std::min(least, point.GetDistanceToSegment(q[2].x, q[2].y, q[3].x, q[3].y));
  least = std::min(least, point.GetDistanceToSegment(q[3].x, q[3].y, q[0].x, q[0].y));
  least = std::min(least, point.GetDistanceToSegment(q[0].x, q[0].y, q[1].x, q[1].y));
  return least;
}

void Tetragon::Offset(float dx, float dy) {
  for (Point& p : q) {
    p.x = Single(static_cast<double>(p.x) + dx);
    p.y = Single(static_cast<double>(p.y) + dy);
  }
}

}  // namespace Math
