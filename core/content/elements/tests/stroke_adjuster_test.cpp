// Stroke adjustment: which paths snap to whole pixels, where their edges land, and which are left
// to exact drawing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/content/elements/stroke_adjuster.h"
#include "graphics/geometry.h"
#include "graphics/matrix.h"
#include "graphics/stroke_parameters.h"

namespace Core {
namespace stroke_adjuster_test {
namespace {

using Graphics::Geometry;
using Graphics::Matrix;
using Graphics::Point;
using Graphics::Rect;

// An open figure is the default, and the fill tests below pass such open paths too. The list needs
// at least one point, since front() on an empty vector is undefined.
std::shared_ptr<Geometry> Polyline(const std::vector<Point<float>>& points, bool closed = false) {
  auto path = std::make_shared<Geometry>();
  path->BeginFigure(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) path->LineTo(points[i]);
  if (closed) {
    path->EndFigureClose();
  } else {
    path->EndFigure();
  }
  return path;
}

std::shared_ptr<Geometry> Box(float left, float top, float right, float bottom) {
  auto path = std::make_shared<Geometry>();
  path->Rectangle(Rect<float>(left, top, right, bottom));
  return path;
}

Rect<float> Bound(const std::shared_ptr<Geometry>& geometry) { return geometry->GetBound(Matrix()); }

// The assertion on the pointer leaves this helper before Bound would dereference a null result,
// and the calling test goes on with its next case. Exact comparison works because snapped edges
// are whole numbers, which a float holds without rounding.
void ExpectBox(const std::shared_ptr<Geometry>& geometry, const Rect<float>& expected) {
  ASSERT_TRUE(geometry);
  const Rect<float> box = Bound(geometry);
  EXPECT_EQ(box.left, expected.left);
  EXPECT_EQ(box.top, expected.top);
  EXPECT_EQ(box.right, expected.right);
  EXPECT_EQ(box.bottom, expected.bottom);
}

TEST(StrokeAdjusterTest, ThinRulesBecomeWholePixelRows) {
  struct Case {
    const char* what;
    std::shared_ptr<Geometry> path;
    Matrix device;
    float width;
    Rect<float> expected;
  };
  const Graphics::StrokeParameters butt;
  // Both edges of a stroke are placed on the device first and then rounded. The vertical rule
  // spans 7.05 to 7.35, both edges round to 7, and it is widened to the one column 7 to 8. The
  // mirrored device puts y = 5 at 100 - 10 = 90. The thick rule spans 8.5 to 11.5; its halves go
  // up to 9 and 12, so it stays three pixels wide.
  const Case cases[] = {
      // Edges 151.6 and 152.0 both round to 152: the rule is the one row below that boundary.
      {"0.4-pixel rule", Polyline({{10.3f, 151.8f}, {100.6f, 151.8f}}), Matrix(), 0.4f, {10, 152, 101, 153}},
      {"rule across a boundary", Polyline({{0, 20}, {50, 20}}), Matrix(), 0.5f, {0, 20, 50, 21}},
      {"hairline", Polyline({{0, 10}, {50, 10}}), Matrix(), 0.0f, {0, 10, 50, 11}},
      {"vertical rule", Polyline({{7.2f, 0}, {7.2f, 30}}), Matrix(), 0.3f, {7, 0, 8, 30}},
      // Width and position scale with the device: 0.3 units at twice the size are 0.6 pixels.
      {"scaled, mirrored device", Polyline({{0, 5}, {20, 5}}), Matrix(2, 0, 0, -2, 0, 100), 0.3f, {0, 90, 40, 91}},
      {"quarter-turned device", Polyline({{0, 5}, {20, 5}}), Matrix(0, 1, 1, 0, 0, 0), 0.4f, {5, 0, 6, 20}},
      {"thick rule keeps its width", Polyline({{0, 10}, {30, 10}}), Matrix(), 3.0f, {0, 9, 30, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectBox(StrokeAdjuster::AdjustStroke(*c.path, c.device, c.width, butt), c.expected);
  }
}

TEST(StrokeAdjusterTest, FramesAndCapsReachHalfTheWidthPastTheirCorners) {
  // A closed frame: the sides meet in full corners.
  const auto frame = StrokeAdjuster::AdjustStroke(*Polyline({{10, 10}, {40, 10}, {40, 30}, {10, 30}}, true), Matrix(),
                                                  1.0f, Graphics::StrokeParameters());
  // With width 1 the top side spans 9.5 to 10.5 and lands on 10 to 11, while the bottom side spans
  // 29.5 to 30.5 and lands on 30 to 31. That is why the box ends at 41 and 31.
  ExpectBox(frame, {10, 10, 41, 31});
  // The bounds alone would also fit a filled box or a frame with notched corners, so two corner
  // pixels must be hit and the middle must be missed.
  EXPECT_TRUE(frame->HitTest({10.5f, 10.5f}));
  EXPECT_TRUE(frame->HitTest({40.5f, 30.5f}));
  EXPECT_FALSE(frame->HitTest({25, 20}));

  Graphics::StrokeParameters square;
  square.lineCap = Graphics::LineCap::Square;
  // The square cap adds half the width at each end: 10 - 1 = 9 and 20 + 1 = 21. The default cap
  // would end at 10 and 20.
  ExpectBox(StrokeAdjuster::AdjustStroke(*Polyline({{10, 10}, {20, 10}}), Matrix(), 2.0f, square), {9, 9, 21, 11});
}

// A null result is how AdjustStroke reports that it leaves a path alone, so a caller has to test
// the pointer before using it.
TEST(StrokeAdjusterTest, OtherStrokesStayExact) {
  Graphics::StrokeParameters dashed;
  dashed.dashes = {2, 2};
  Graphics::StrokeParameters round;
  round.lineJoin = Graphics::LineJoin::Round;
  auto curve = std::make_shared<Geometry>();
  curve->BeginFigure({0, 0});
  curve->CurveTo({10, 0}, {10, 0}, {10, 10});
  curve->EndFigure();
  const auto rule = Polyline({{0, 10}, {50, 10}});
  EXPECT_FALSE(StrokeAdjuster::AdjustStroke(*Polyline({{0, 0}, {10, 10}}), Matrix(), 0.5f, {})) << "slanted";
  EXPECT_FALSE(StrokeAdjuster::AdjustStroke(*curve, Matrix(), 0.5f, {})) << "curved";
  EXPECT_FALSE(StrokeAdjuster::AdjustStroke(*rule, Matrix(), 0.5f, dashed)) << "dashed";
  // The rule is level in its own space, but this matrix turns it by 45 degrees. Alignment
  // therefore counts on the device, not in the path's coordinates.
  EXPECT_FALSE(StrokeAdjuster::AdjustStroke(*rule, Matrix(0.7f, 0.7f, -0.7f, 0.7f, 0, 0), 0.5f, {})) << "turned";
  // One segment has no join to draw, yet the round style still rules out snapping at width 4 and
  // not at width 1.
  EXPECT_FALSE(StrokeAdjuster::AdjustStroke(*rule, Matrix(), 4.0f, round)) << "wide round join";
  EXPECT_TRUE(StrokeAdjuster::AdjustStroke(*rule, Matrix(), 1.0f, round)) << "thin round join";
}

TEST(StrokeAdjusterTest, OneRectangleFillSnapsItsEdges) {
  ExpectBox(StrokeAdjuster::AdjustFill(*Box(10.2f, 5.4f, 20.7f, 5.6f), Matrix()), {10, 5, 21, 6});
  // The edges map to 100.2 and 100.2 - 0.48 = 99.72. Both round to 100, so the fill is widened to
  // one full row instead of vanishing.
  ExpectBox(StrokeAdjuster::AdjustFill(*Box(0, 0, 10, 0.48f), Matrix(1, 0, 0, -1, 0.3f, 100.2f)), {0, 100, 10, 101});
  // A rectangle as four lines, started at its other corner.
  ExpectBox(StrokeAdjuster::AdjustFill(*Polyline({{3.6f, 8.4f}, {3.6f, 2.2f}, {1.1f, 2.2f}, {1.1f, 8.4f}}), Matrix()),
            {1, 2, 4, 8});

  // Adding a second rectangle to the same geometry is enough to get null, although each one could
  // be snapped alone.
  auto two = Box(0, 0, 5, 5);
  two->Rectangle(Rect<float>(10, 10, 15, 15));
  EXPECT_FALSE(StrokeAdjuster::AdjustFill(*two, Matrix())) << "two rectangles";
  EXPECT_FALSE(StrokeAdjuster::AdjustFill(*Polyline({{0, 0}, {10, 0}, {5, 8}}), Matrix())) << "triangle";
  EXPECT_FALSE(StrokeAdjuster::AdjustFill(*Box(0, 0, 10, 10), Matrix(0.7f, 0.7f, -0.7f, 0.7f, 0, 0))) << "turned";
  // Unlike the 0.48-high box above, this shape has no height at all, so it is refused rather than
  // widened to a row.
  EXPECT_FALSE(StrokeAdjuster::AdjustFill(*Polyline({{0, 0}, {10, 0}, {10, 0}, {0, 0}}), Matrix())) << "no area";
}

}  // namespace
}  // namespace stroke_adjuster_test
}  // namespace Core
