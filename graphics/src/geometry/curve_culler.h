#pragma once
// Flattens one cubic Bezier segment only where it can be seen. The curve is halved (de Casteljau)
// while a piece is more than twice the visible rectangle's size on an axis; a piece whose control points all lie
// on the far side of one edge of the rectangle cannot touch it (a piece lies in the hull of its
// control points) and goes to `skip` whole, as its end point and an estimate of its length (the
// mean of its chord and its control polygon); every other piece goes through Flattener to `line`,
// point by point, its end point last. So the work for a curve is bounded by the part of it near
// the rectangle, not by its coordinates: at most kMaxDepth halvings deep and kMaxSplits halvings
// in all, and at most Flattener::kMaxChords chords per piece flattened.
//
// A rectangle with infinite bounds culls nothing: the curve is flattened whole, as by Flattener.
// Coordinates that are not numbers are never culled.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "geometry/flattener.h"
#include "graphics/point.h"
#include "graphics/rect.h"

namespace Graphics {

class CurveCuller {
 public:
  static constexpr std::int32_t kMaxDepth = 40;
  static constexpr std::int32_t kMaxSplits = 256;
  // The rectangle that culls nothing.
  static constexpr Rect<float> kEverywhere{
      -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};

  // line(const Point<float>&) receives the chords' end points; skip(const Point<float>& end,
  // float length) an unseen piece.
  template <typename Line, typename Skip>
  static void Run(const Point<float>& p0, const Point<float>& p1, const Point<float>& p2, const Point<float>& p3,
                  float tolerance, const Rect<float>& visible, Line&& line, Skip&& skip) {
    // Halving is done in double, so that pieces near the rectangle keep their place to float
    // precision however far their curve reaches.
    struct Piece {
      std::array<Vec, 4> p;
      std::int32_t depth;
    };
    // Depth-first, the first half on top: at most one pending piece per level.
    std::array<Piece, kMaxDepth + 2> stack;
    std::int32_t top = 0;
    std::int32_t splits = 0;
    stack[0] = Piece{{Vec{p0.x, p0.y}, Vec{p1.x, p1.y}, Vec{p2.x, p2.y}, Vec{p3.x, p3.y}}, 0};
    const double width = static_cast<double>(visible.right) - visible.left;
    const double height = static_cast<double>(visible.bottom) - visible.top;
    while (top >= 0) {
      const Piece piece = stack[top--];
      const auto& q = piece.p;
      const double left = std::min(std::min(q[0].x, q[1].x), std::min(q[2].x, q[3].x));
      const double right = std::max(std::max(q[0].x, q[1].x), std::max(q[2].x, q[3].x));
      const double upper = std::min(std::min(q[0].y, q[1].y), std::min(q[2].y, q[3].y));
      const double lower = std::max(std::max(q[0].y, q[1].y), std::max(q[2].y, q[3].y));
      // The ends of the pieces are the curve's own ends or shared halving points, so that
      // consecutive pieces meet exactly.
      const Point<float> end = ToPoint(q[3]);
      bool number = true;
      for (const Vec& v : q) number = number && !std::isnan(v.x) && !std::isnan(v.y);
      if (number && (right < visible.left || left > visible.right || lower < visible.top || upper > visible.bottom)) {
        skip(end, static_cast<float>(0.5 * (Distance(q[0], q[3]) + Distance(q[0], q[1]) + Distance(q[1], q[2]) +
                                            Distance(q[2], q[3]))));
        continue;
      }
      // Pieces up to twice the rectangle's size on each axis are flattened as they are.
      const bool small = !(right - left > 2.0 * width) && !(lower - upper > 2.0 * height);
      if (small || piece.depth >= kMaxDepth || splits >= kMaxSplits) {
        Flattener flattener;
        flattener.Start(ToPoint(q[0]), ToPoint(q[1]), ToPoint(q[2]), end, tolerance);
        Point<float> p;
        while (flattener.Next(&p)) line(p);
        line(end);
        continue;
      }
      ++splits;
      const Vec a = Mid(q[0], q[1]);
      const Vec b = Mid(q[1], q[2]);
      const Vec c = Mid(q[2], q[3]);
      const Vec ab = Mid(a, b);
      const Vec bc = Mid(b, c);
      const Vec m = Mid(ab, bc);
      stack[++top] = Piece{{m, bc, c, q[3]}, piece.depth + 1};
      stack[++top] = Piece{{q[0], a, ab, m}, piece.depth + 1};
    }
  }

 private:
  struct Vec {
    double x;
    double y;
  };

  static Vec Mid(const Vec& a, const Vec& b) { return Vec{0.5 * (a.x + b.x), 0.5 * (a.y + b.y)}; }
  static Point<float> ToPoint(const Vec& v) { return Point<float>(static_cast<float>(v.x), static_cast<float>(v.y)); }
  static double Distance(const Vec& a, const Vec& b) { return std::hypot(b.x - a.x, b.y - a.y); }
};

}  // namespace Graphics
