#pragma once
// An affine transform in double precision for the texture coordinates of colour sources: chains of
// brush, target and texture matrices are composed and inverted here and rounded to the float
// constants of a draw only at the end, so long chains and large coordinates keep their precision.

#include <cmath>
#include <optional>

#include "graphics/matrix.h"

namespace Graphics {

struct TextureMapping {
  // (x, y) maps to (a*x + c*y + e, b*x + d*y + f), as Matrix.
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static TextureMapping Of(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }
  static TextureMapping Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static TextureMapping Scale(double x, double y) { return {x, 0, 0, y, 0, 0}; }

  bool IsFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e) &&
           std::isfinite(f);
  }
  // Nothing for a singular or non-finite transform: a source placed through it has no colours.
  std::optional<TextureMapping> Inverse() const {
    const double det = a * d - b * c;
    if (!IsFinite() || det == 0 || !std::isfinite(det)) return std::nullopt;
    const double k = 1 / det;
    TextureMapping r{d * k, -b * k, -c * k, a * k, 0, 0};
    r.e = -(r.a * e + r.c * f);
    r.f = -(r.b * e + r.d * f);
    if (!r.IsFinite()) return std::nullopt;
    return r;
  }
  double X(double x, double y) const { return a * x + c * y + e; }
  double Y(double x, double y) const { return b * x + d * y + f; }
  Matrix ToMatrix() const {
    return Matrix(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c), static_cast<float>(d),
                  static_cast<float>(e), static_cast<float>(f));
  }
};

// The product: `r` applies first, then `l`.
inline TextureMapping operator*(const TextureMapping& l, const TextureMapping& r) {
  return {l.a * r.a + l.c * r.b, l.b * r.a + l.d * r.b,       l.a * r.c + l.c * r.d,
          l.b * r.c + l.d * r.d, l.a * r.e + l.c * r.f + l.e, l.b * r.e + l.d * r.f + l.f};
}

}  // namespace Graphics
