/*
 * Decides the sweep's questions by the sign of a difference of two products, without rounding.
 * CompareSweep and Orientation clear the positive denominators by multiplying and leave the sign
 * to CompareProducts, which uses 128-bit arithmetic for small factors and 256-bit products
 * otherwise. Intersect makes the fractional points that those two take.
 */
#include "geometry/boolean_exact.h"

namespace Graphics::BooleanExact {

namespace {

struct UInt256 {
  UInt128 high;
  UInt128 low;
};

UInt128 Magnitude(Int128 v) { return v < 0 ? static_cast<UInt128>(0) - static_cast<UInt128>(v) : v; }

UInt256 Multiply(UInt128 a, UInt128 b) {
  const UInt128 mask = (static_cast<UInt128>(1) << 64) - 1;
  const UInt128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
  const UInt128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // Three terms below 2^64 each, so the sum cannot overflow; its upper half is the carry into the
  // high word.
  const UInt128 middle = (p00 >> 64) + (p01 & mask) + (p10 & mask);
  return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (p00 & mask) | (middle << 64)};
}

// Small enough for two products and their difference to stay within 128 bits.
bool IsSmall(Int128 v) { return v >= -(Int128{1} << 62) && v < (Int128{1} << 62); }

}  // namespace

int CompareProducts(Int128 a, Int128 b, Int128 c, Int128 d) {
  if (IsSmall(a) && IsSmall(b) && IsSmall(c) && IsSmall(d)) return Sign(a * b - c * d);
  const int left = Sign(a) * Sign(b);
  const int right = Sign(c) * Sign(d);
  if (left != right) return left > right ? 1 : -1;
  if (left == 0) return 0;
  const UInt256 l = Multiply(Magnitude(a), Magnitude(b));
  const UInt256 r = Multiply(Magnitude(c), Magnitude(d));
  int magnitude = 0;
  if (l.high != r.high) {
    magnitude = l.high > r.high ? 1 : -1;
  } else if (l.low != r.low) {
    magnitude = l.low > r.low ? 1 : -1;
  }
  // Of two negative products the larger magnitude is the smaller value: -12 against -6 has
  // magnitude 1 and returns -1.
  return left > 0 ? magnitude : -magnitude;
}

int CompareSweep(const ExactPoint& a, const ExactPoint& b) {
  if (a.d == 1 && b.d == 1) {
    if (a.y != b.y) return a.y < b.y ? -1 : 1;
    return Sign(a.x - b.x);
  }
  const int y = CompareProducts(a.y, b.d, b.y, a.d);
  if (y != 0) return y;
  return CompareProducts(a.x, b.d, b.x, a.d);
}

int Orientation(std::int64_t sx, std::int64_t sy, std::int64_t ex, std::int64_t ey, const ExactPoint& p) {
  const Int128 dx = static_cast<Int128>(ex) - sx;
  const Int128 dy = static_cast<Int128>(ey) - sy;
  // cross(d, p - s), scaled by p.d > 0.
  return CompareProducts(dx, p.y - static_cast<Int128>(sy) * p.d, dy, p.x - static_cast<Int128>(sx) * p.d);
}

bool Intersect(const IntVector& a0, const IntVector& a1, const IntVector& b0, const IntVector& b1, ExactPoint* out) {
  const IntVector r{a1.x - a0.x, a1.y - a0.y};
  const IntVector s{b1.x - b0.x, b1.y - b0.y};
  Int128 denominator = Cross(r, s);
  if (denominator == 0) return false;
  const IntVector q{b0.x - a0.x, b0.y - a0.y};
  Int128 t = Cross(q, s);
  Int128 u = Cross(q, r);
  // The crossing lies at t / denominator along a and u / denominator along b. For (0,0)-(4,4) and
  // (0,4)-(4,0) both are -16 / -32; flipped to 16 / 32, they give (64, 64) over 32, that is (2,
  // 2).
  if (denominator < 0) {
    denominator = -denominator;
    t = -t;
    u = -u;
  }
  if (t < 0 || t > denominator || u < 0 || u > denominator) return false;
  // A crossing at a segment end is returned as that integer point with d = 1, which keeps later
  // comparisons on the short path.
  if (t == 0) {
    *out = ExactPoint::Integer(a0.x, a0.y);
  } else if (t == denominator) {
    *out = ExactPoint::Integer(a1.x, a1.y);
  } else if (u == 0) {
    *out = ExactPoint::Integer(b0.x, b0.y);
  } else if (u == denominator) {
    *out = ExactPoint::Integer(b1.x, b1.y);
  } else {
    *out = {static_cast<Int128>(a0.x) * denominator + static_cast<Int128>(r.x) * t,
            static_cast<Int128>(a0.y) * denominator + static_cast<Int128>(r.y) * t, denominator};
  }
  return true;
}

bool AngleLess(const IntVector& a, const IntVector& b) {
  // Half 0 spans 0 up to but not including 180 degrees, half 1 the rest; within one half the cross
  // product alone gives the order.
  const auto half = [](const IntVector& v) { return v.y < 0 || (v.y == 0 && v.x < 0) ? 1 : 0; };
  const int ha = half(a), hb = half(b);
  if (ha != hb) return ha < hb;
  return Cross(a, b) > 0;
}

}  // namespace Graphics::BooleanExact
