#pragma once
// The affine transform of document code: six floats a, b, c, d, e, f in the order of a
// PDF transformation matrix; a point (x, y) maps to (a*x + c*y + e, b*x + d*y + f).
//
// Every composing operation builds a transform T and takes a prepend flag as its last
// argument: prepend true makes this matrix T*M (T applies first), false makes it M*T
// (T applies after M). Angles are in degrees, scale factors in percent.

#include <string>

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/math/tetragon.h"

namespace Math {

// The six coefficients as a plain record.
struct MatrixElements {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float e = 0;
  float f = 0;
};

// A matrix without its translation. Form drawings are cached under it.
struct LinearPart {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;

  // True when any coefficient differs by 0.0001 or more.
  bool Differs(const LinearPart& other) const;
};

// The matrix split into scale, shear and rotation: the first row is scaleX times the
// unit direction at `rotation` degrees (-180 to 180); scaleY is the second row's extent
// across the first, never negative; `mirrored` is set when the matrix turns the plane
// over.
struct MatrixComponents {
  float scaleX = 0;
  float scaleY = 0;
  float shear = 0;
  float rotation = 0;
  bool mirrored = false;
};

class Matrix {
 public:
  Matrix() = default;
  Matrix(float a, float b, float c, float d, float e, float f) : a_(a), b_(b), c_(c), d_(d), e_(e), f_(f) {}
  explicit Matrix(const LinearPart& linear) : Matrix(linear.a, linear.b, linear.c, linear.d, 0, 0) {}

  void SetElements(float a, float b, float c, float d, float e, float f);
  MatrixElements GetElements() const { return {a_, b_, c_, d_, e_, f_}; }
  LinearPart GetLinearPart() const { return {a_, b_, c_, d_}; }
  void Reset() { *this = Matrix(); }

  // Equal when every coefficient lies strictly within 0.01 of the other's.
  bool operator==(const Matrix& other) const;
  bool operator!=(const Matrix& other) const { return !(*this == other); }
  bool IsIdentity() const { return *this == Matrix(); }

  // This matrix applied first, then `next`. Inline, as text runs it several times per glyph.
  Matrix operator*(const Matrix& next) const;
  void Multiply(const Matrix& next) { *this = *this * next; }
  // The determinant is not tested: a singular matrix gives non-finite coefficients.
  void Invert();
  Matrix GetInverse() const;

  void Translate(float dx, float dy, bool prepend) { Compose(Matrix(1, 0, 0, 1, dx, dy), prepend); }
  void Translate(const Point& offset, bool prepend) { Translate(offset.x, offset.y, prepend); }
  // A positive angle turns (1, 0) toward (0, 1): counter-clockwise in page space.
  void Rotate(float degrees, bool prepend);
  void RotateAt(float degrees, const Point& centre, bool prepend);
  // Turns about the rectangle's centre in the opposite sense of Rotate, then shifts the
  // turned rectangle back into the rectangle's corner (exact at quarter turns).
  void RotateRectangle(float degrees, const Rectangle& rectangle, bool prepend);
  void Scale(float percentX, float percentY, bool prepend);
  void Scale(float percent, bool prepend);
  void ScaleAt(float percentX, float percentY, const Point& centre, bool prepend);
  // x' = x + shearX*y, y' = shearY*x + y.
  void Shear(float shearX, float shearY, bool prepend);
  void Reflect(bool flipX, bool flipY, bool prepend);
  void ReflectAt(bool flipX, bool flipY, const Point& centre, bool prepend);

  // The mapping operations change their argument in place and return it.
  Point& TransformPoint(Point& point) const;
  // A size has no position: no translation, and the result is never negative.
  Point& TransformSize(Point& size) const;
  void TransformSize(float& width, float& height) const;
  Tetragon& TransformTetragon(Tetragon& tetragon) const;
  // Maps the corners (left, top) and (right, bottom) and keeps the vertical orientation;
  // exact for translations, scalings, mirrorings and quarter turns.
  Rectangle& TransformRectangle(Rectangle& rectangle) const;

  MatrixComponents Decompose() const;

  // Display text: the six coefficients with four decimals, separated by spaces, such as
  // "1.0000 0.0000 0.0000 1.0000 0.0000 0.0000".
  std::string ToString() const;
  // The operands of a "cm" or "Tm" operator for a content stream: each coefficient with
  // the fewest digits that read back as the same float, so a save moves nothing (four
  // decimals shifted positions by up to 0.00005 and flattened small scales). Throws
  // std::domain_error for a coefficient that is not finite, which no PDF number can express.
  std::string ToContentString() const;

 private:
  // This matrix becomes t*M (prepend) or M*t.
  void Compose(const Matrix& t, bool prepend) { *this = prepend ? t * *this : *this * t; }

  float a_ = 1;
  float b_ = 0;
  float c_ = 0;
  float d_ = 1;
  float e_ = 0;
  float f_ = 0;
};

// Formulas in double, each stored coefficient rounded to float once.
inline Matrix Matrix::operator*(const Matrix& n) const {
  using W = double;
  return Matrix(static_cast<float>(W(a_) * n.a_ + W(b_) * n.c_), static_cast<float>(W(a_) * n.b_ + W(b_) * n.d_),
                static_cast<float>(W(c_) * n.a_ + W(d_) * n.c_), static_cast<float>(W(c_) * n.b_ + W(d_) * n.d_),
                static_cast<float>(W(e_) * n.a_ + W(f_) * n.c_ + n.e_),
                static_cast<float>(W(e_) * n.b_ + W(f_) * n.d_ + n.f_));
}

}  // namespace Math
