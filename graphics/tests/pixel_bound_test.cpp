#include <gtest/gtest.h>

#include "geometry/transformed_bound.h"
#include "graphics/rect.h"

namespace pixel_bound_test {
namespace {

using Graphics::Matrix;
using Graphics::PixelArea;
using Graphics::Rect;
using Graphics::Size;

TEST(TransformedBoundTest, IdentityKeepsTheRectangleAsGivenOtherwiseTheCornerBox) {
  const Rect<float> reversed(10, 10, 0, 0);
  EXPECT_EQ(Graphics::GetTransformedBound(Matrix(), reversed), reversed);
  EXPECT_EQ(Graphics::GetTransformedBound(Matrix(1, 0, 0, 1, 0, 0.5f), reversed), Rect<float>(0, 0.5f, 10, 10.5f));
  EXPECT_EQ(Graphics::GetTransformedBound(Matrix(0, 1, -1, 0, 0, 0), Rect<float>(0, 0, 10, 5)),
            Rect<float>(-5, 0, 0, 10));
}

TEST(PixelBoundTest, AreaAndTransformOfALayer) {
  struct Case {
    const char* name;
    Rect<float> bound;
    Matrix transform;
    Rect<int> pixels;
    float e, f;
  };
  const Case cases[] = {
      // Widened by a pixel on each side, placed on whole pixels, the fraction left in the matrix.
      {"inside", Rect<float>(0, 0, 10, 10), Matrix(1, 0, 0, 1, 20.25f, 40), Rect<int>(19, 39, 31, 51), 1.25f, 1},
      // Vertically the bound starts a pixel above the target: cut at 0, the translation kept.
      // Wider than the target: the whole width, the translation kept to whole pixels.
      {"too wide", Rect<float>(0, 0, 500, 10), Matrix(1, 0, 0, 1, 20.25f, 0), Rect<int>(0, 0, 100, 11), 20, 0},
      // Starting left of the target: the area is cut at 0 and keeps the full translation; -6.5
      // rounds to -6 with a rest of -0.5, which counts as +0.5.
      {"left of target", Rect<float>(0, 0, 10, 10), Matrix(1, 0, 0, 1, -5.5f, 0), Rect<int>(0, 0, 5, 11), -5.5f, 0},
      // Beyond the right edge: cut by the target.
      {"right edge", Rect<float>(0, 0, 10, 10), Matrix(1, 0, 0, 1, 95, 0), Rect<int>(94, 0, 100, 11), 1, 0},
      // A quarter turn: the bound is taken without the translation, then placed.
      {"rotated", Rect<float>(0, 0, 10, 10), Matrix(0, 1, -1, 0, 50, 50), Rect<int>(39, 49, 51, 61), 11, 1},
      // Nowhere near the target.
      {"outside", Rect<float>(0, 0, 10, 10), Matrix(1, 0, 0, 1, 500, 0), Rect<int>(), 1, 0},
      // Beyond the range of int: saturated, never wrapped round onto the target.
      {"far away", Rect<float>(0, 0, 10, 10), Matrix(1, 0, 0, 1, 3e9f, 0), Rect<int>(), 1, 0},
  };
  for (const Case& c : cases) {
    const PixelArea area = c.bound.GetPixelBound(Size<int>(100, 100), c.transform);
    EXPECT_EQ(area.pixels, c.pixels) << c.name;
    EXPECT_EQ(area.transform.a, c.transform.a) << c.name;
    EXPECT_EQ(area.transform.d, c.transform.d) << c.name;
    EXPECT_EQ(area.transform.e, c.e) << c.name;
    EXPECT_EQ(area.transform.f, c.f) << c.name;
  }
}

}  // namespace
}  // namespace pixel_bound_test
