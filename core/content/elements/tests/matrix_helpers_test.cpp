// The drawing context and the rectangle mappings: bounds under the usual transforms, alignment
// with device pixels, and the plain conversions between the two geometry libraries.

#include <gtest/gtest.h>

#include <cmath>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"

namespace Core {
namespace matrix_helpers_test {
namespace {

// Sets the fields by name, so the argument order here (left, bottom, right, top) does not depend
// on a constructor. Nothing is reordered: a rectangle with bottom above top stays that way, which
// the orientation test needs.
Math::Rectangle Rect(float left, float bottom, float right, float top) {
  Math::Rectangle rect;
  rect.left = left;
  rect.bottom = bottom;
  rect.right = right;
  rect.top = top;
  return rect;
}

void ExpectNear(const Math::Rectangle& actual, const Math::Rectangle& expected, const char* name) {
  EXPECT_NEAR(actual.left, expected.left, 1e-4) << name;
  EXPECT_NEAR(actual.bottom, expected.bottom, 1e-4) << name;
  EXPECT_NEAR(actual.right, expected.right, 1e-4) << name;
  EXPECT_NEAR(actual.top, expected.top, 1e-4) << name;
}

// The tolerance absorbs the float error of mapping a snapped rectangle to user space and back to
// the device.
bool IsWhole(float value) { return std::fabs(value - std::round(value)) < 1e-3f; }

TEST(MatrixHelpersTest, BoundsAndPixelSnapping) {
  // The sine and cosine of 45 degrees, so that matrix turns without scaling.
  const float h = std::sqrt(0.5f);
  struct Case {
    const char* name;
    Math::Matrix matrix;
    Math::Rectangle rect;
    Math::Rectangle bounds;
    bool snapUnchanged;
  };
  // Bounds are worked by hand from x' = a*x + c*y + e and y' = b*x + d*y + f. In the scale row, x
  // runs from 2*0.3+5 = 5.6 to 2*1.9+5 = 8.8 and y from 3*0.1+7 = 7.3 to 3*2.2+7 = 13.6.
  const Case cases[] = {
      {"identity", Math::Matrix(), Rect(0.5f, 0.25f, 10.5f, 20.75f), Rect(0.5f, 0.25f, 10.5f, 20.75f), false},
      {"scale", Math::Matrix(2, 0, 0, 3, 5, 7), Rect(0.3f, 0.1f, 1.9f, 2.2f), Rect(5.6f, 7.3f, 8.8f, 13.6f), false},
      {"90 degrees", Math::Matrix(0, 1, -1, 0, 0, 0), Rect(1.2f, 2.5f, 4.4f, 6.1f), Rect(-6.1f, 1.2f, -2.5f, 4.4f),
       false},
      {"45 degrees", Math::Matrix(h, h, -h, h, 0, 0), Rect(0, 0, 1, 1), Rect(-h, 0, h, 2 * h), true},
      {"90 degrees, scale 1.5", Math::Matrix(0, 1.5f, -1.5f, 0, 10, 20), Rect(1.1f, 2.2f, 3.3f, 4.4f),
       Rect(3.4f, 21.65f, 6.7f, 24.95f), false},
  };
  for (const auto& c : cases) {
    ExpectNear(TransformBounds(c.matrix, c.rect), c.bounds, c.name);
    const Math::Rectangle snapped = SnapRectToDevicePixels(c.rect, c.matrix);
    // Under a 45 degree turn the sides no longer run along pixel rows and columns, so the
    // rectangle must come back exactly as given, without even a rounding difference.
    if (c.snapUnchanged) {
      EXPECT_EQ(snapped, c.rect) << c.name;
      continue;
    }
    // The device image has whole-pixel edges and encloses the image of the given rectangle.
    const Math::Rectangle device = TransformBounds(c.matrix, snapped);
    EXPECT_TRUE(IsWhole(device.left) && IsWhole(device.bottom) && IsWhole(device.right) && IsWhole(device.top))
        << c.name;
    EXPECT_LE(device.left, c.bounds.left + 1e-3f) << c.name;
    EXPECT_LE(device.bottom, c.bounds.bottom + 1e-3f) << c.name;
    EXPECT_GE(device.right, c.bounds.right - 1e-3f) << c.name;
    EXPECT_GE(device.top, c.bounds.top - 1e-3f) << c.name;
    // Each edge may move outward by at most about one pixel, so the width grows by at most two. In
    // the scale row, 5.6 to 8.8 may become 5 to 9.
    EXPECT_LT(device.right - device.left, c.bounds.right - c.bounds.left + 2.001f) << c.name;
  }
}

TEST(MatrixHelpersTest, OrientationOnlyKeptUnderTheExactIdentity) {
  const Math::Rectangle topDown = Rect(0, 10, 5, 0);
  // Here bottom is 10 and top is 0, and the exact identity returns them untouched. The shift of
  // 0.001 in the next check is enough to take the ordinary path, which orders them as 0 and 10.
  EXPECT_EQ(TransformBounds(Math::Matrix(), topDown), topDown);
  ExpectNear(TransformBounds(Math::Matrix(1, 0, 0, 1, 0.001f, 0), topDown), Rect(0.001f, 0, 5.001f, 10), "translation");
  // A singular matrix leaves the rectangle as it was.
  EXPECT_EQ(SnapRectToDevicePixels(topDown, Math::Matrix(0, 0, 0, 0, 1, 1)), topDown);
}

TEST(MatrixHelpersTest, ConversionsCopyTheCoefficients) {
  const Math::Matrix math(1.5f, -2, 3, 4.25f, -5, 6);
  Graphics::Matrix graphics;
  ToGraphicsMatrix(graphics, math);
  EXPECT_EQ(graphics, Graphics::Matrix(1.5f, -2, 3, 4.25f, -5, 6));
  Math::Matrix back;
  const auto e = ToMathMatrix(back, graphics).GetElements();
  EXPECT_EQ(e.a, 1.5f);
  EXPECT_EQ(e.d, 4.25f);
  EXPECT_EQ(e.f, 6.0f);
  Graphics::Point<float> point;
  EXPECT_EQ(ToGraphicsPoint(point, Math::Point(2.5f, -1)), Graphics::Point<float>(2.5f, -1));
  // The y values arrive as 8 and 2 and must come out ordered, with 2 as the bottom and 8 as the
  // top.
  ExpectNear(ToNormalizedRect(Graphics::Rect<float>(1, 8, 4, 2)), Rect(1, 2, 4, 8), "normalised");
}

TEST(DrawContextTest, FreshAndChildContexts) {
  DrawContext context(nullptr);
  EXPECT_TRUE(context.GetClip().IsEmpty());
  EXPECT_TRUE(context.IsScreen());
  EXPECT_TRUE(context.GetTransform().IsIdentity());
  context.SetScreen(false);
  context.SetClip(Rect(0, 0, 10, 10));
  const DrawContext child = DrawContext::CreateChild(context);
  // A child takes over the screen flag and the target, but starts with an empty clip instead of
  // the parent's 10 by 10 one.
  EXPECT_FALSE(child.IsScreen());
  EXPECT_EQ(child.GetClip(), Math::Rectangle());
  EXPECT_EQ(child.GetTarget(), context.GetTarget());
}

}  // namespace
}  // namespace matrix_helpers_test
}  // namespace Core
