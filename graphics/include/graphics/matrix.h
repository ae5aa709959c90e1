#pragma once
// The imaging library's 2D affine transform: (x, y) maps to (a*x + c*y + e, b*x + d*y + f).
// A product L * R applies R first, then L. All arithmetic is single precision.

#include "graphics/point.h"

namespace Graphics {

struct Matrix {
  float a;
  float b;
  float c;
  float d;
  float e;
  float f;

  // The identity.
  constexpr Matrix() : a(1), b(0), c(0), d(1), e(0), f(0) {}
  constexpr Matrix(float a_, float b_, float c_, float d_, float e_, float f_)
      : a(a_), b(b_), c(c_), d(d_), e(e_), f(f_) {}

  static constexpr Matrix Identity() { return Matrix(); }

  // Rotation by an angle in radians; angles of 2*pi (single precision) or more are first reduced
  // by the floating remainder, negative angles are used as they are.
  static Matrix Rotation(float radians);

  // Maps pixel coordinates of a width x height target, after `m`, to the -1..1 coordinates of a
  // hardware device (y pointing up).
  static Matrix ToDeviceSpace(int width, int height, const Matrix& m);

  // The inverse without a test of the determinant: a singular matrix gives infinities or
  // not-a-number values, so callers that can meet one test the determinant first.
  Matrix GetInverse() const;

  // a*d - b*c in single precision.
  float GetDeterminant() const { return a * d - b * c; }

  bool IsIdentity() const { return *this == Identity(); }

  // Replaces m by l * m: m applies first, then l.
  static void MultiplyLeft(const Matrix& l, Matrix& m);

  Point<float> TransformPoint(const Point<float>& p) const {
    return Point<float>(a * p.x + c * p.y + e, b * p.x + d * p.y + f);
  }

  // Exact comparison of the six floats.
  friend bool operator==(const Matrix& l, const Matrix& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.e == r.e && l.f == r.f;
  }
  friend bool operator!=(const Matrix& l, const Matrix& r) { return !(l == r); }
};

// The product: the result applies `r` first and then `l`.
Matrix operator*(const Matrix& l, const Matrix& r);

}  // namespace Graphics
