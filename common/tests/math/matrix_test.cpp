#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "common/math/image_frame.h"
#include "common/math/matrix.h"
#include "common/math/sin_cos_degrees.h"

namespace matrix_test {
namespace {

using Math::Matrix;
using Math::Point;
using Math::Rectangle;
using Math::Tetragon;

// Exact comparison of all six coefficients (0.0 equals -0.0).
void ExpectElements(const Matrix& m, float a, float b, float c, float d, float e, float f) {
  const Math::MatrixElements el = m.GetElements();
  EXPECT_EQ(el.a, a);
  EXPECT_EQ(el.b, b);
  EXPECT_EQ(el.c, c);
  EXPECT_EQ(el.d, d);
  EXPECT_EQ(el.e, e);
  EXPECT_EQ(el.f, f);
}

TEST(SinCosDegreesTest, ExactAtQuarterTurns) {
  struct Case {
    float degrees, sin, cos;
  };
  const Case cases[] = {{0, 0, 1},
                        {90, 1, 0},
                        {180, 0, -1},
                        {270, -1, 0},
                        {-90, -1, 0},
                        {450, 1, 0},
                        {-360, 0, 1},
                        {720, 0, 1},
                        {-180, 0, -1},
                        {45, 0.70710677f, 0.70710677f},
                        {30, 0.5f, 0.8660254f}};
  for (const Case& c : cases) {
    const Math::SineCosine sc = Math::SinCosDegrees(c.degrees);
    EXPECT_EQ(sc.sin, c.sin) << c.degrees;
    EXPECT_EQ(sc.cos, c.cos) << c.degrees;
  }
}

TEST(MatrixTest, RotateOnIdentity) {
  struct Case {
    float degrees, a, b, c, d;
  };
  const float h = 0.70710677f;
  const Case cases[] = {{90, 0, 1, -1, 0},   {270, 0, -1, 1, 0}, {-90, 0, -1, 1, 0},
                        {180, -1, 0, 0, -1}, {450, 0, 1, -1, 0}, {45, h, h, -h, h}};
  for (const Case& c : cases) {
    for (bool prepend : {true, false}) {
      Matrix m;
      m.Rotate(c.degrees, prepend);
      ExpectElements(m, c.a, c.b, c.c, c.d, 0, 0);
    }
  }
  Matrix m;
  m.Rotate(90, false);
  Point p(1, 0);
  EXPECT_EQ(m.TransformPoint(p), Point(0, 1));
}

TEST(MatrixTest, PrependFlagChoosesTheSide) {
  Matrix m(2, 0, 0, 2, 5, 5);
  m.Translate(10, 20, true);
  ExpectElements(m, 2, 0, 0, 2, 25, 45);
  Matrix n(2, 0, 0, 2, 5, 5);
  n.Translate(Point(10, 20), false);
  ExpectElements(n, 2, 0, 0, 2, 15, 25);

  Matrix s(1, 0, 0, 1, 10, 10);
  s.Scale(50, 200, false);
  ExpectElements(s, 0.5f, 0, 0, 2, 5, 20);
  Matrix t(1, 0, 0, 1, 10, 10);
  t.Scale(50, 200, true);
  ExpectElements(t, 0.5f, 0, 0, 2, 10, 10);
  Matrix u(1, 0, 0, 1, 10, 10);
  u.Scale(50, false);
  ExpectElements(u, 0.5f, 0, 0, 0.5f, 5, 5);

  // Translate first, then rotate, against rotate first, then translate.
  Matrix first;
  first.Rotate(90, false);
  first.Translate(1, 0, true);
  Point p;
  EXPECT_EQ(first.TransformPoint(p), Point(0, 1));
  Matrix after;
  after.Rotate(90, false);
  after.Translate(1, 0, false);
  Point q;
  EXPECT_EQ(after.TransformPoint(q), Point(1, 0));
}

TEST(MatrixTest, OperationsAboutACentreKeepItFixed) {
  const Point centre(30, -7);
  Matrix rotate;
  rotate.RotateAt(90, centre, true);
  Matrix scale;
  scale.ScaleAt(250, 40, centre, true);
  Matrix reflect;
  reflect.ReflectAt(true, true, centre, true);
  for (const Matrix& m : {rotate, scale, reflect}) {
    Point p = centre;
    EXPECT_EQ(m.TransformPoint(p), centre);
  }
  Point p(31, -7);
  EXPECT_EQ(rotate.TransformPoint(p), Point(30, -6));
  Point r(31, -6);
  EXPECT_EQ(reflect.TransformPoint(r), Point(29, -8));

  Matrix mirror;
  mirror.Reflect(true, false, false);
  ExpectElements(mirror, -1, 0, 0, 1, 0, 0);
  Matrix shear;
  shear.Shear(2, 3, false);
  Point s(1, 1);
  EXPECT_EQ(shear.TransformPoint(s), Point(3, 4));
}

TEST(MatrixTest, EqualityWithinOneHundredth) {
  const Matrix base(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(base, Matrix(0.005f, 0.005f, 0.005f, 0.005f, 0.005f, 0.005f));
  EXPECT_NE(base, Matrix(0, 0, 0, 0, 0, 0.01f));
  EXPECT_NE(Matrix(10, 0, 0, 1, 0, 0), Matrix(10.01f, 0, 0, 1, 0, 0));
  EXPECT_TRUE(Matrix(1.005f, 0, 0, 0.995f, 0.001f, 0).IsIdentity());
  EXPECT_FALSE(Matrix(1, 0, 0, 1, 0.02f, 0).IsIdentity());
}

TEST(MatrixTest, LinearPartDiffersFromOneTenThousandth) {
  const Math::LinearPart base{0, 0, 0, 0};
  EXPECT_FALSE(base.Differs({0.00005f, 0.00005f, 0.00005f, 0.00005f}));
  EXPECT_TRUE(base.Differs({0, 0, 0, 0.0001f}));
  const Matrix m(Math::LinearPart{1, 2, 3, 4});
  ExpectElements(m, 1, 2, 3, 4, 0, 0);
  EXPECT_FALSE(m.GetLinearPart().Differs({1, 2, 3, 4}));
}

TEST(MatrixTest, ProductsAndInverse) {
  const Matrix m(2, 0, 0, 4, 10, 20);
  ExpectElements(m.GetInverse(), 0.5f, 0, 0, 0.25f, -5, -5);
  EXPECT_TRUE((m * m.GetInverse()).IsIdentity());

  const Matrix rotated(0, 1, -1, 0, 3, 4);
  ExpectElements(rotated.GetInverse(), 0, -1, 1, 0, -4, 3);

  // Multiplying by itself reads every coefficient before writing any.
  Matrix square(1, 2, 3, 4, 5, 6);
  square.Multiply(square);
  ExpectElements(square, 7, 10, 15, 22, 28, 40);

  Matrix singular(1, 2, 2, 4, 0, 0);
  singular.Invert();
  EXPECT_FALSE(std::isfinite(singular.GetElements().a));

  Matrix reset(1, 2, 3, 4, 5, 6);
  reset.Reset();
  EXPECT_TRUE(reset.IsIdentity());
  reset.SetElements(6, 5, 4, 3, 2, 1);
  ExpectElements(reset, 6, 5, 4, 3, 2, 1);
}

TEST(MatrixTest, Mapping) {
  Matrix rotate;
  rotate.Rotate(90, false);
  Rectangle bottomUp(0, 20, 10, 0);
  rotate.TransformRectangle(bottomUp);
  EXPECT_EQ(bottomUp, Rectangle(-20, 10, 0, 0));

  Rectangle topDown(0, 0, 10, 20);
  Matrix flip(1, 0, 0, -1, 0, 0);
  flip.TransformRectangle(topDown);
  EXPECT_EQ(topDown, Rectangle(0, -20, 10, 0));

  const Matrix m(0, -2, 3, 0, 7, 8);
  Point size(1, 1);
  EXPECT_EQ(m.TransformSize(size), Point(3, 2));
  float w = 2, h = -1;
  m.TransformSize(w, h);
  EXPECT_EQ(w, 3.0f);
  EXPECT_EQ(h, 4.0f);

  Tetragon t(1, 1);
  m.TransformTetragon(t);
  EXPECT_EQ(t.q[0], Point(7, 8));
  EXPECT_EQ(t.q[2], Point(10, 6));
}

TEST(MatrixTest, RotateRectangleLandsInTheCorner) {
  // A page 100 wide and 200 high turned by a quarter: the content lands 200 wide and 100
  // high at the origin.
  const Rectangle page(0, 200, 100, 0);
  Matrix quarter;
  quarter.RotateRectangle(90, page, false);
  ExpectElements(quarter, 0, -1, 1, 0, 0, 100);

  Matrix half;
  half.RotateRectangle(180, Rectangle(10, 50, 110, 20), true);
  Point p(10, 20);
  EXPECT_EQ(half.TransformPoint(p), Point(110, 50));
}

TEST(MatrixTest, Decompose) {
  struct Case {
    Matrix m;
    float scaleX, scaleY, shear, rotation;
    bool mirrored;
  };
  const Case cases[] = {
      {Matrix(0, 1, -1, 0, 0, 0), 1, 1, 0, 90, false},  {Matrix(1, 0, 0, -1, 0, 0), 1, 1, 0, 0, true},
      {Matrix(2, 0, 1, 2, 0, 0), 2, 2, 0.5f, 0, false}, {Matrix(-3, 0, 0, -3, 5, 5), 3, 3, 0, 180, false},
      {Matrix(0, -2, 3, 0, 0, 0), 2, 3, 0, -90, false},
  };
  for (const Case& c : cases) {
    const Math::MatrixComponents parts = c.m.Decompose();
    EXPECT_EQ(parts.scaleX, c.scaleX);
    EXPECT_EQ(parts.scaleY, c.scaleY);
    EXPECT_EQ(parts.shear, c.shear);
    EXPECT_EQ(parts.rotation, c.rotation);
    EXPECT_EQ(parts.mirrored, c.mirrored);
  }
}

TEST(MatrixTest, DecomposeRecoversShearUnderAnyRotation) {
  for (float degrees : {30.0f, 135.0f, -60.0f}) {
    Matrix m;
    m.Rotate(degrees, false);
    m.Shear(0.5f, 0, true);
    m.Scale(200, 300, true);
    const Math::MatrixComponents parts = m.Decompose();
    EXPECT_NEAR(parts.scaleX, 2, 1e-5) << degrees;
    EXPECT_NEAR(parts.scaleY, 3, 1e-5) << degrees;
    EXPECT_NEAR(parts.shear, 0.5, 1e-5) << degrees;
    EXPECT_NEAR(parts.rotation, degrees, 1e-4) << degrees;
    EXPECT_FALSE(parts.mirrored);
  }
}

TEST(MatrixTest, ToStringShowsFourDecimals) {
  EXPECT_EQ(Matrix().ToString(), "1.0000 0.0000 0.0000 1.0000 0.0000 0.0000");
  EXPECT_EQ(Matrix(0.5f, 0, 0, -1, 12.34567f, 0).ToString(), "0.5000 0.0000 0.0000 -1.0000 12.3457 0.0000");
  EXPECT_EQ(Matrix(0.00001f, 0, 0, 0.00001f, 0, 0).ToString(), "0.0000 0.0000 0.0000 0.0000 0.0000 0.0000");
}

TEST(MatrixTest, ContentStringReadsBackExactly) {
  EXPECT_EQ(Matrix().ToContentString(), "1 0 0 1 0 0");
  EXPECT_EQ(Matrix(0.5f, 0, 0, -1, 12.34567f, 0).ToContentString(), "0.5 0 0 -1 12.34567 0");
  EXPECT_EQ(Matrix(0.00001f, 0.05f, -0.0012345f, 0.1f, -0.00003f, 1e-20f).ToContentString(),
            "0.00001 0.05 -0.0012345 0.1 -0.00003 0.00000000000000000001");
  // Every coefficient reads back as the same float: a save moves no baseline.
  for (const float value : {700.00006f, 123.456789f, 51184.12f, -0.3333333f, 8388607.5f}) {
    std::istringstream written(Matrix(1, 0, 0, 1, value, 0).ToContentString());
    float a, b, c, d, e, f;
    written >> a >> b >> c >> d >> e >> f;
    EXPECT_EQ(e, value) << written.str();
  }
  // The smallest float is still written in fixed notation and reads back non-zero.
  const float tiny = std::numeric_limits<float>::denorm_min();
  const std::string text = Matrix(tiny, 0, 0, 1, 0, 0).ToContentString();
  EXPECT_EQ(text.find('e'), std::string::npos);
  EXPECT_EQ(std::strtof(text.c_str(), nullptr), tiny);
}

TEST(MatrixTest, ContentStringRefusesNonFiniteCoefficients) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_THROW(Matrix(1, 0, 0, 1, nan, 0).ToContentString(), std::domain_error);
  EXPECT_THROW(Matrix(inf, 0, 0, 1, 0, 0).ToContentString(), std::domain_error);
  Matrix singular(1, 2, 2, 4, 0, 0);
  EXPECT_THROW(singular.GetInverse().ToContentString(), std::domain_error);
}

TEST(ImageFrameTest, GrowsTheUnitSquareByTheMargins) {
  const Matrix placement(100, 0, 0, 50, 10, 20);
  const Tetragon plain = Math::MakeImageFrame(0, 0, placement);
  Tetragon unit(1, 1);
  placement.TransformTetragon(unit);
  EXPECT_EQ(plain.q, unit.q);

  // Margins of 8 and 4 page units are an eighth of the 64 by 32 image.
  const Tetragon framed = Math::MakeImageFrame(8, 4, Matrix(64, 0, 0, 32, 10, 20));
  EXPECT_EQ(framed.q[0], Point(2, 16));
  EXPECT_EQ(framed.q[1], Point(2, 56));
  EXPECT_EQ(framed.q[2], Point(82, 56));
  EXPECT_EQ(framed.q[3], Point(82, 16));

  Matrix turned;
  turned.Rotate(90, false);
  turned.Scale(1000, true);
  turned.Translate(50, 50, false);
  const Tetragon turnedFrame = Math::MakeImageFrame(1, 2, turned);
  EXPECT_EQ(turnedFrame.q[0], Point(52, 49));
  EXPECT_EQ(turnedFrame.q[2], Point(38, 61));
}

}  // namespace
}  // namespace matrix_test
