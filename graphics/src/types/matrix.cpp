#include "graphics/matrix.h"

#include "types/float_math.h"

namespace Graphics {

Matrix operator*(const Matrix& l, const Matrix& r) {
  return Matrix(l.a * r.a + l.c * r.b, l.b * r.a + l.d * r.b, l.a * r.c + l.c * r.d, l.b * r.c + l.d * r.d,
                l.a * r.e + l.c * r.f + l.e, l.b * r.e + l.d * r.f + l.f);
}

Matrix Matrix::Rotation(float radians) {
  if (radians >= FloatMath::TwoPi) radians = FloatMath::Fmod(radians, FloatMath::TwoPi);
  const float cosine = FloatMath::Cos(radians);
  const float sine = FloatMath::Sin(radians);
  return Matrix(cosine, sine, -sine, cosine, 0.0f, 0.0f);
}

Matrix Matrix::ToDeviceSpace(int width, int height, const Matrix& m) {
  const Matrix toDevice(2.0f / static_cast<float>(width), 0.0f, 0.0f, -2.0f / static_cast<float>(height), -1.0f, 1.0f);
  return toDevice * m;
}

Matrix Matrix::GetInverse() const {
  const float det = a * d - c * b;
  const float k = 1.0f / det;
  Matrix inverse;
  inverse.a = d * k;
  inverse.b = -b * k;
  inverse.c = -c * k;
  inverse.d = a * k;
  inverse.e = -(inverse.c * f + inverse.a * e);
  inverse.f = -(inverse.d * f + inverse.b * e);
  return inverse;
}

void Matrix::MultiplyLeft(const Matrix& l, Matrix& m) { m = l * m; }

}  // namespace Graphics
