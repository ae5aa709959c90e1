#pragma once
// Exact arithmetic of the boolean sweep. Input vertices are integers of at most 2^30 in
// magnitude (grid cells); a crossing of two input segments is the rational point (x / d, y / d)
// with d > 0, |d| < 2^64 and |x|, |y| < 2^96. Every decision of the sweep (order of events, side
// of a segment a point lies on, order of directions) is a sign of such numbers, taken without
// rounding: products that could leave 128 bits are compared in 256 bits.

#include <cstdint>

namespace Graphics::BooleanExact {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

inline constexpr std::int64_t kMaxCell = std::int64_t{1} << 30;

inline int Sign(Int128 v) { return (v > 0) - (v < 0); }

// The sign of a * b - c * d.
int CompareProducts(Int128 a, Int128 b, Int128 c, Int128 d);

// A point of the sweep: (x / d, y / d), d > 0; input vertices have d = 1.
struct ExactPoint {
  Int128 x;
  Int128 y;
  Int128 d;

  static ExactPoint Integer(std::int64_t x, std::int64_t y) { return {x, y, 1}; }
  double ApproxX() const { return static_cast<double>(x) / static_cast<double>(d); }
  double ApproxY() const { return static_cast<double>(y) / static_cast<double>(d); }
};

// Sweep order: by y, then by x. Negative, zero or positive as a precedes, equals or follows b.
int CompareSweep(const ExactPoint& a, const ExactPoint& b);

struct IntVector {
  std::int64_t x;
  std::int64_t y;
};

inline Int128 Cross(const IntVector& a, const IntVector& b) {
  return static_cast<Int128>(a.x) * b.y - static_cast<Int128>(a.y) * b.x;
}

// The sign of cross(e - s, p - s): which side of the line through s and e the point lies on.
int Orientation(std::int64_t sx, std::int64_t sy, std::int64_t ex, std::int64_t ey, const ExactPoint& p);

// The crossing of segments a0-a1 and b0-b1 (both ends included); false when they do not meet or
// are parallel.
bool Intersect(const IntVector& a0, const IntVector& a1, const IntVector& b0, const IntVector& b1, ExactPoint* out);

// Counter-clockwise order of directions (in the mathematical sense: from +x towards +y),
// starting at +x: true when a comes before b.
bool AngleLess(const IntVector& a, const IntVector& b);

}  // namespace Graphics::BooleanExact
