#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "graphics/color.h"
#include "graphics/matrix.h"
#include "graphics/palette.h"
#include "graphics/pixel_format.h"
#include "graphics/rect.h"
#include "types/float_math.h"

namespace value_types_test {
namespace {

using Graphics::Color;
using Graphics::Matrix;

void ExpectMatrixNear(const Matrix& actual, const Matrix& expected) {
  EXPECT_NEAR(actual.a, expected.a, 1e-6);
  EXPECT_NEAR(actual.b, expected.b, 1e-6);
  EXPECT_NEAR(actual.c, expected.c, 1e-6);
  EXPECT_NEAR(actual.d, expected.d, 1e-6);
  EXPECT_NEAR(actual.e, expected.e, 1e-5);
  EXPECT_NEAR(actual.f, expected.f, 1e-5);
}

TEST(ColorTest, DefaultIsOpaqueBlackAndFloatConstructorClamps) {
  EXPECT_EQ(Color(), Color(0, 0, 0, 1));
  const Color c(1.5f, -0.2f, 0.5f, 2.0f);
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 0.0f);
  EXPECT_EQ(c.b, 0.5f);
  EXPECT_EQ(c.a, 1.0f);
}

TEST(ColorTest, ArgbConstructorSplitsTheChannels) {
  const Color c(0x80FF0040u);
  EXPECT_EQ(c.a, 128.0f / 255.0f);
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 0.0f);
  EXPECT_EQ(c.b, 64.0f / 255.0f);
}

TEST(ColorTest, PackingRoundsHalvesToEvenWhateverTheRoundingMode) {
  struct Case {
    float channel;
    std::uint32_t packed;
  };
  // 0.5 * 255 = 127.5 is a tie and goes to the even 128; 0.498 * 255 = 126.99 goes to 127.
  const Case cases[] = {{0.5f, 128}, {0.498f, 127}, {0.0f, 0}, {1.0f, 255}};
  // The software back end rasterises with the unit set to truncate; packing must not notice.
  for (int mode : {FE_TONEAREST, FE_TOWARDZERO, FE_DOWNWARD}) {
    std::fesetround(mode);
    for (const Case& c : cases) {
      EXPECT_EQ(Color(0, 0, c.channel, 0).ToARGB(), c.packed) << c.channel << " mode " << mode;
    }
  }
  std::fesetround(FE_TONEAREST);
}

TEST(ColorTest, PackingOutOfRangeChannelsKeepsTheLowByteAndNeverFails) {
  Color c;
  c.r = 2.0f;  // 510 -> 0xFE
  c.g = -1.0f / 255.0f;  // -1 -> 0xFF
  c.b = NAN;
  c.a = INFINITY;
  EXPECT_EQ(c.ToARGB(), 0x00FEFF00u);
}

TEST(ColorTest, LuminosityAndPremultiplication) {
  Color c(1.0f, 0.5f, 0.25f, 0.5f);
  EXPECT_EQ(c.GetLuminosity(), 0.3f * 1.0f + 0.59f * 0.5f + 0.11f * 0.25f);
  c.Premultiply();
  EXPECT_EQ(c, Color(0.5f, 0.25f, 0.125f, 0.5f));
  c.UnPremultiply();
  EXPECT_EQ(c, Color(1.0f, 0.5f, 0.25f, 0.5f));

  Color transparent(0.2f, 0.4f, 0.6f, 0.0f);
  transparent.UnPremultiply();
  EXPECT_EQ(transparent, Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST(FloatMathTest, RoundHalfEvenIsIndependentOfTheRoundingMode) {
  const float inputs[] = {0.5f, 1.5f, 2.5f, -0.5f, -1.5f, -2.5f, 2.4999998f, 126.99f, -7.5f, 8388607.5f, 1e20f};
  const float expected[] = {0, 2, 2, -0, -2, -2, 2, 127, -8, 8388608.0f, 1e20f};
  for (int mode : {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD}) {
    std::fesetround(mode);
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
      EXPECT_EQ(Graphics::FloatMath::RoundHalfEven(inputs[i]), expected[i]) << inputs[i] << " mode " << mode;
    }
  }
  std::fesetround(FE_TONEAREST);
}

TEST(MatrixTest, ProductAppliesTheRightOperandFirst) {
  const Matrix scale(2, 0, 0, 3, 0, 0);
  const Matrix translate(1, 0, 0, 1, 10, 20);
  const auto p = (translate * scale).TransformPoint({1, 1});
  EXPECT_EQ(p, Graphics::Point<float>(12, 23));
  const auto q = (scale * translate).TransformPoint({1, 1});
  EXPECT_EQ(q, Graphics::Point<float>(22, 63));
  EXPECT_EQ(Matrix() * translate, translate);
}

TEST(MatrixTest, InverseUndoesTheMatrixAndSingularGivesNonFiniteValues) {
  EXPECT_EQ(Matrix(2, 0, 0, 4, 6, -8).GetInverse(), Matrix(0.5f, 0, 0, 0.25f, -3, 2));
  const Matrix m(2, 1, -1, 3, 5, -7);
  ExpectMatrixNear(m * m.GetInverse(), Matrix());
  ExpectMatrixNear(m.GetInverse() * m, Matrix());
  const Matrix singular = Matrix(1, 2, 2, 4, 0, 0).GetInverse();
  EXPECT_FALSE(std::isfinite(singular.a));
}

TEST(MatrixTest, RotationReducesOnlyAnglesOfAFullTurnOrMore) {
  EXPECT_EQ(Matrix::Rotation(7.0f), Matrix::Rotation(7.0f - 6.2831855f));
  const Matrix negative = Matrix::Rotation(-7.0f);
  EXPECT_EQ(negative.a, static_cast<float>(std::cos(-7.0)));
  EXPECT_EQ(negative.b, static_cast<float>(std::sin(-7.0)));
  EXPECT_EQ(Matrix::Rotation(0.0f), Matrix());
  // y points down, so a quarter turn takes (1, 0) to (0, 1).
  const auto p = Matrix::Rotation(1.5707964f).TransformPoint({1, 0});
  EXPECT_NEAR(p.x, 0.0f, 1e-7);
  EXPECT_EQ(p.y, 1.0f);
}

TEST(MatrixTest, DeviceSpaceMapsPixelsOntoMinusOneToOne) {
  const Matrix device = Matrix::ToDeviceSpace(200, 100, Matrix(1, 0, 0, 1, 50, 0));
  EXPECT_EQ(device.TransformPoint({-50, 0}), Graphics::Point<float>(-1, 1));
  EXPECT_EQ(device.TransformPoint({150, 100}), Graphics::Point<float>(1, -1));
}

TEST(PixelFormatTest, QueriesFollowTheTable) {
  using PF = Graphics::PixelFormat;
  struct Row {
    int format;
    int bits;
    bool alpha, indexed, premultiplied;
  };
  const Row rows[] = {{0, -1, false, false, false}, {1, 24, false, false, false}, {2, 32, true, false, true},
                      {3, 32, true, false, false},  {4, 32, false, false, false}, {5, 8, true, false, false},
                      {6, 8, false, true, false},   {7, 8, false, false, false},  {8, 1, true, false, false},
                      {9, 1, false, true, false},   {10, 1, false, false, false}, {11, -1, false, false, false},
                      {-3, -1, false, false, false}};
  for (const Row& row : rows) {
    const auto format = static_cast<PF::Enum>(row.format);
    EXPECT_EQ(PF::GetBitsPerPixel(format), row.bits) << row.format;
    EXPECT_EQ(PF::HasAlpha(format), row.alpha) << row.format;
    EXPECT_EQ(PF::IsIndexed(format), row.indexed) << row.format;
    EXPECT_EQ(PF::IsPremultiplied(format), row.premultiplied) << row.format;
  }
}

TEST(PaletteTest, CopiesEntriesByValue) {
  std::uint32_t entries[] = {0xFF000000u, 0xFFFFFFFFu};
  Graphics::Palette palette(entries, 2);
  entries[0] = 0;
  EXPECT_EQ(palette.GetColorsCount(), 2u);
  EXPECT_EQ(palette.GetColor(0), 0xFF000000u);
  Graphics::Palette copy = palette;
  EXPECT_NE(copy.GetColors(), palette.GetColors());
  EXPECT_EQ(copy.GetColor(1), 0xFFFFFFFFu);
  EXPECT_EQ(Graphics::Palette(nullptr, 0).GetColors(), nullptr);
}

TEST(RectTest, TouchingRectanglesDoNotOverlapAndIntersectToZero) {
  using R = Graphics::Rect<float>;
  EXPECT_FALSE(R::Overlaps(R(0, 0, 10, 10), R(10, 0, 20, 10)));
  EXPECT_TRUE(R::Overlaps(R(0, 0, 10, 10), R(9, 9, 20, 20)));
  EXPECT_EQ(R::Intersect(R(0, 0, 10, 10), R(10, 0, 20, 10)), R());
  EXPECT_EQ(R::Intersect(R(0, 0, 10, 10), R(5, -5, 20, 8)), R(5, 0, 10, 8));
  EXPECT_EQ(R::Union(R(0, 0, 1, 1), R(5, -5, 6, 0)), R(0, -5, 6, 1));
}

}  // namespace
}  // namespace value_types_test
