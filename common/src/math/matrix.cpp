#include "common/math/matrix.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "common/math/sin_cos_degrees.h"
#include "single.h"

namespace Math {

using Detail::Single;

namespace {

double D(float value) { return value; }

bool WithinMatrixTolerance(float x, float y) { return std::abs(D(x) - y) < Detail::kMatrixTolerance; }

float Percent(float percent) { return Single(D(percent) / 100.0); }

// Fixed notation with exactly four decimals, independent of the locale.
void AppendFourDecimals(std::string& out, float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
  out.append(buffer, result.ptr);
}

// The shortest fixed-notation text that reads back as the same float (PDF numbers have no
// exponent form). The longest, of the smallest float, has fewer than 50 characters.
void AppendShortestFixed(std::string& out, float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  out.append(buffer, result.ptr);
}

}  // namespace

bool LinearPart::Differs(const LinearPart& other) const {
  auto differs = [](float x, float y) { return std::abs(D(x) - y) >= Detail::kEmptyTolerance; };
  return differs(a, other.a) || differs(b, other.b) || differs(c, other.c) || differs(d, other.d);
}

void Matrix::SetElements(float a, float b, float c, float d, float e, float f) { *this = Matrix(a, b, c, d, e, f); }

bool Matrix::operator==(const Matrix& other) const {
  return WithinMatrixTolerance(a_, other.a_) && WithinMatrixTolerance(b_, other.b_) &&
         WithinMatrixTolerance(c_, other.c_) && WithinMatrixTolerance(d_, other.d_) &&
         WithinMatrixTolerance(e_, other.e_) && WithinMatrixTolerance(f_, other.f_);
}

void Matrix::Invert() {
  const double determinant = D(a_) * d_ - D(b_) * c_;
  const float inverse = Single(1.0 / determinant);
  const float a = Single(D(d_) * inverse);
  const float b = Single(-D(b_) * inverse);
  const float c = Single(-D(c_) * inverse);
  const float d = Single(D(a_) * inverse);
  const float e = Single(-D(e_) * a - D(f_) * c);
  const float f = Single(-D(e_) * b - D(f_) * d);
  *this = Matrix(a, b, c, d, e, f);
}

Matrix Matrix::GetInverse() const {
  Matrix inverse = *this;
  inverse.Invert();
  return inverse;
}

void Matrix::Rotate(float degrees, bool prepend) {
  const SineCosine sc = SinCosDegrees(degrees);
  Compose(Matrix(sc.cos, sc.sin, -sc.sin, sc.cos, 0, 0), prepend);
}

void Matrix::RotateAt(float degrees, const Point& centre, bool prepend) {
  const SineCosine sc = SinCosDegrees(degrees);
  const float e = Single(D(centre.x) * (1.0 - sc.cos) + D(centre.y) * sc.sin);
  const float f = Single(D(centre.y) * (1.0 - sc.cos) - D(centre.x) * sc.sin);
  Compose(Matrix(sc.cos, sc.sin, -sc.sin, sc.cos, e, f), prepend);
}

void Matrix::RotateRectangle(float degrees, const Rectangle& rectangle, bool prepend) {
  const SineCosine sc = SinCosDegrees(degrees);
  const float cx = Single((D(rectangle.left) + rectangle.right) * 0.5);
  const float cy = Single((D(rectangle.bottom) + rectangle.top) * 0.5);
  const float tx = Single(D(cx) * (1.0 - sc.cos) - D(cy) * sc.sin);
  const float ty = Single(D(cx) * sc.sin + D(cy) * (1.0 - sc.cos));
  Matrix turn(sc.cos, -sc.sin, sc.sin, sc.cos, tx, ty);

  Point topLeft = rectangle.GetTopLeft();
  Point bottomRight = rectangle.GetBottomRight();
  turn.TransformPoint(topLeft);
  turn.TransformPoint(bottomRight);
  const float minX = std::min(topLeft.x, bottomRight.x);
  const float minY = std::min(topLeft.y, bottomRight.y);
  const float dx = Single(D(rectangle.left) - minX);
  const float dy = Single(D(std::min(rectangle.top, rectangle.bottom)) - minY);
  turn.e_ = Single(D(turn.e_) + dx);
  turn.f_ = Single(D(turn.f_) + dy);
  Compose(turn, prepend);
}

void Matrix::Scale(float percentX, float percentY, bool prepend) {
  Compose(Matrix(Percent(percentX), 0, 0, Percent(percentY), 0, 0), prepend);
}

void Matrix::Scale(float percent, bool prepend) { Scale(percent, percent, prepend); }

void Matrix::ScaleAt(float percentX, float percentY, const Point& centre, bool prepend) {
  const float sx = Percent(percentX);
  const float sy = Percent(percentY);
  Compose(Matrix(sx, 0, 0, sy, Single((1.0 - sx) * centre.x), Single((1.0 - sy) * centre.y)), prepend);
}

void Matrix::Shear(float shearX, float shearY, bool prepend) { Compose(Matrix(1, shearY, shearX, 1, 0, 0), prepend); }

void Matrix::Reflect(bool flipX, bool flipY, bool prepend) {
  Compose(Matrix(flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0), prepend);
}

void Matrix::ReflectAt(bool flipX, bool flipY, const Point& centre, bool prepend) {
  const float sx = flipX ? -1.0f : 1.0f;
  const float sy = flipY ? -1.0f : 1.0f;
  Compose(Matrix(sx, 0, 0, sy, Single((1.0 - sx) * centre.x), Single((1.0 - sy) * centre.y)), prepend);
}

Point& Matrix::TransformPoint(Point& point) const {
  const double x = point.x;
  const double y = point.y;
  point.x = Single(a_ * x + c_ * y + e_);
  point.y = Single(b_ * x + d_ * y + f_);
  return point;
}

Point& Matrix::TransformSize(Point& size) const {
  TransformSize(size.x, size.y);
  return size;
}

void Matrix::TransformSize(float& width, float& height) const {
  const double w = width;
  const double h = height;
  width = Single(std::abs(a_ * w + c_ * h));
  height = Single(std::abs(b_ * w + d_ * h));
}

Tetragon& Matrix::TransformTetragon(Tetragon& tetragon) const {
  for (Point& p : tetragon.q) TransformPoint(p);
  return tetragon;
}

Rectangle& Matrix::TransformRectangle(Rectangle& rectangle) const {
  const bool wasTopDown = rectangle.top <= rectangle.bottom;
  Point first = rectangle.GetTopLeft();
  Point second = rectangle.GetBottomRight();
  TransformPoint(first);
  TransformPoint(second);
  rectangle.left = std::min(first.x, second.x);
  rectangle.right = std::max(first.x, second.x);
  rectangle.top = first.y;
  rectangle.bottom = second.y;
  if (wasTopDown ? rectangle.top > rectangle.bottom : rectangle.top < rectangle.bottom) {
    std::swap(rectangle.top, rectangle.bottom);
  }
  return rectangle;
}

MatrixComponents Matrix::Decompose() const {
  static const float kPi = Single(2.0 * std::asin(1.0));
  MatrixComponents parts;
  parts.scaleX = Single(std::sqrt(D(Single(D(a_) * a_ + D(b_) * b_))));
  const float cosine = Single(D(a_) / parts.scaleX);
  const float sine = Single(D(b_) / parts.scaleX);
  parts.rotation = Single(std::atan2(D(sine), D(cosine)) * 180.0 / kPi);
  // The second row is scaleY times the first row's normal plus shear*scaleY times its
  // direction.
  parts.scaleY = Single(D(d_) * cosine - D(c_) * sine);
  parts.shear = Single((D(c_) * cosine + D(d_) * sine) / parts.scaleY);
  if (parts.scaleY < 0) {
    parts.scaleY = -parts.scaleY;
    parts.mirrored = true;
  }
  return parts;
}

std::string Matrix::ToString() const {
  std::string text;
  for (float value : {a_, b_, c_, d_, e_, f_}) {
    if (!text.empty()) text += ' ';
    AppendFourDecimals(text, value);
  }
  return text;
}

std::string Matrix::ToContentString() const {
  std::string text;
  for (float value : {a_, b_, c_, d_, e_, f_}) {
    if (!std::isfinite(value)) {
      throw std::domain_error(
          "A transformation matrix with a coefficient that is not a finite number cannot be written");
    }
    if (!text.empty()) text += ' ';
    AppendShortestFixed(text, value);
  }
  return text;
}

}  // namespace Math
