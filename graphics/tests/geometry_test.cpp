/*
 * Builds paths through Geometry's figure calls, replays them into a recording sink and compares
 * the resulting command strings. In those strings R carries the fill rule, B starts a figure, L
 * and C add lines and curves, and E or Z ends the figure open or closed. Figures go through a
 * begin, segments, end cycle, and the tests pin down what survives when steps of it are left out,
 * repeated or degenerate. Later tests cover transforms, bounds, copying and equality, and the last
 * one drives a Figure directly without a Geometry around it.
 */
#include "graphics/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/new_shared.h"
#include "geometry/figure.h"
#include "recording_sink.h"

namespace geometry_test {
namespace {

using Graphics::Geometry;
using Graphics::Matrix;
using Graphics::Point;
using Graphics::Rect;
using GraphicsTest::Coordinates;
using GraphicsTest::RecordingSink;
using GraphicsTest::Replay;
using Commands = std::vector<std::string>;
using P = Point<float>;

// Scales a radius to the distance between a quarter arc's end and its cubic control point. With
// radius 5 the control point lies about 2.76 from the arc's end.
constexpr float kKappa = 0.5522847771644592f;

// Geometries are held by shared pointer because the tests hand them on as such, to IsEqual and
// even to SendToSink as the receiving sink.
std::shared_ptr<Geometry> NewGeometry() { return Graphics::NewShared<Geometry>(); }

TEST(GeometryTest, LineToWithoutAnOpenFigureStartsAtTheLastPoint) {
  auto g = NewGeometry();
  // Nothing has been drawn yet, so the implied start is the origin and the replay opens with "B 0
  // 0".
  g->LineTo(P(5, 5));
  g->EndFigure();
  g->BeginFigure(P(1, 2));
  g->LineTo(P(4, 2));
  g->EndFigureClose();
  g->LineTo(P(7, 7));  // continues from the closed figure's start
  g->EndFigure();
  // The two-point overload repeats its end as the second control point, which is why the replay
  // shows "C 1 1 2 0 2 0".
  g->CurveTo(P(1, 1), P(2, 0));  // continues from the open figure's end
  g->EndFigure();
  EXPECT_EQ(Replay(g), (Commands{"R 0", "B 0 0", "L 5 5", "E", "B 1 2", "L 4 2", "Z", "B 1 2", "L 7 7", "E", "B 7 7",
                                 "C 1 1 2 0 2 0", "E"}));
}

TEST(GeometryTest, LinesToTheCurrentPointAreDroppedButDegenerateCurvesKept) {
  auto g = NewGeometry();
  g->BeginFigure(P(0, 0));
  // This line goes nowhere from the start and vanishes, because a real segment follows it. The
  // curve below also goes nowhere, yet it stays in the replay.
  g->LineTo(P(0, 0));
  g->LineTo(P(3, 0));
  g->CurveTo(P(3, 0), P(3, 0), P(3, 0));
  g->EndFigure();
  EXPECT_EQ(Replay(g), (Commands{"R 0", "B 0 0", "L 3 0", "C 3 0 3 0 3 0", "E"}));
}

// Each case pairs a build function with the exact replay it must give. A figure holding only its
// start point disappears, but one that received a line, even of zero length, or was closed is kept
// as a degenerate figure.
TEST(GeometryTest, LoneMovesAreDroppedButDegenerateFiguresKept) {
  struct Case {
    const char* name;
    void (*build)(Geometry&);
    Commands replay;
  };
  const Case cases[] = {
      {"moves only",
       [](Geometry& g) {
         // Each BeginFigure replaces the lone start before it, so a thousand moves leave nothing
         // behind, not even the fill rule command.
         for (int i = 0; i < 1000; ++i) g.BeginFigure(P(i, 0));
         g.EndFigure();
       },
       {}},
      {"moves around a line",
       [](Geometry& g) {
         g.BeginFigure(P(9, 9));
         g.BeginFigure(P(0, 0));
         g.LineTo(P(1, 0));
         g.BeginFigure(P(8, 8));
         g.EndFigure();
       },
       {"R 0", "B 0 0", "L 1 0", "E"}},
      {"a line to the start",
       [](Geometry& g) { g.BeginFigure(P(2, 2)), g.LineTo(P(2, 2)), g.EndFigure(); },
       {"R 0", "B 2 2", "L 2 2", "E"}},
      {"a closed point", [](Geometry& g) { g.BeginFigure(P(2, 2)), g.EndFigureClose(); }, {"R 0", "B 2 2", "Z"}},
  };
  for (const Case& c : cases) {
    auto g = NewGeometry();
    c.build(*g);
    EXPECT_EQ(Replay(g), c.replay) << c.name;
    // IsEmpty has to agree with the replay: a geometry is empty exactly when it sends no commands.
    EXPECT_EQ(g->IsEmpty(), c.replay.empty()) << c.name;
  }
  // A line after a lone move starts where the move went.
  auto g = NewGeometry();
  g->BeginFigure(P(0, 0));
  g->LineTo(P(1, 0));
  g->EndFigure();
  // This move yields no figure of its own, but it does shift the current point to (4, 4), and the
  // LineTo after it picks up its start from there.
  g->BeginFigure(P(4, 4));
  g->EndFigure();
  g->LineTo(P(5, 4));
  g->EndFigure();
  EXPECT_EQ(Replay(g), (Commands{"R 0", "B 0 0", "L 1 0", "E", "B 4 4", "L 5 4", "E"}));
}

TEST(GeometryTest, AnOpenFigureIsNotContentYetButCountsForLastPointAndBox) {
  auto g = NewGeometry();
  g->BeginFigure(P(0, 0));
  g->LineTo(P(1, 1));
  EXPECT_TRUE(g->IsEmpty());
  EXPECT_TRUE(Replay(g).empty());
  // The box stays all zero while no finished figure exists, although the open one already reaches
  // (1, 1).
  EXPECT_EQ(g->GetBound(Matrix()), Rect<float>(0, 0, 0, 0));
  P last;
  // Unlike the box, the last point follows the open figure at once.
  ASSERT_TRUE(g->GetLastPoint(&last));
  EXPECT_EQ(last, P(1, 1));

  g->EndFigure();
  // Once there is content, even the bare start of an open figure widens the box, here from (1, 1)
  // to (5, 5), while the replay still leaves that figure out.
  g->BeginFigure(P(5, 5));  // never ended
  EXPECT_FALSE(g->IsEmpty());
  EXPECT_EQ(g->GetBound(Matrix()), Rect<float>(0, 0, 5, 5));
  EXPECT_EQ(Replay(g), (Commands{"R 0", "B 0 0", "L 1 1", "E"}));
}

TEST(GeometryTest, BeginFigureEndsTheOpenFigureLeftOpen) {
  auto g = NewGeometry();
  g->BeginFigure(P(0, 0));
  g->LineTo(P(1, 0));
  // Starting a new figure finishes the pending one as if EndFigure had been called, so its line is
  // kept and it ends with E, not Z.
  g->BeginFigure(P(5, 5));
  g->LineTo(P(6, 5));
  g->EndFigureClose();
  EXPECT_EQ(Replay(g), (Commands{"R 0", "B 0 0", "L 1 0", "E", "B 5 5", "L 6 5", "Z"}));
}

TEST(GeometryTest, GetLastPoint) {
  auto g = NewGeometry();
  P out(9, 9);
  EXPECT_FALSE(g->GetLastPoint(&out));
  // A null output pointer is accepted here; on an empty geometry the answer is simply false.
  EXPECT_FALSE(g->GetLastPoint(nullptr));
  g->BeginFigure(P(1, 2));
  g->LineTo(P(3, 4));
  g->EndFigure();
  ASSERT_TRUE(g->GetLastPoint(&out));
  EXPECT_EQ(out, P(3, 4));
  g->BeginFigure(P(5, 6));
  g->LineTo(P(7, 8));
  g->EndFigureClose();
  ASSERT_TRUE(g->GetLastPoint(&out));
  // Closing moves the current point back to the figure's start, so the answer is (5, 6) and not
  // the last line's end (7, 8).
  EXPECT_EQ(out, P(5, 6));
}

TEST(GeometryTest, RectangleRunsClockwiseAndEmptyRectanglesAddNothing) {
  auto g = NewGeometry();
  // Zero width or zero height is enough to make a shape add nothing: here left equals right, and
  // in the ellipse below top equals bottom.
  g->Rectangle(Rect<float>(3, 4, 3, 9));
  g->Ellipse(Rect<float>(0, 2, 10, 2));
  g->RoundRectangle(Rect<float>(1, 1, 1, 5), 1, 1);
  EXPECT_TRUE(g->IsEmpty());
  g->Rectangle(Rect<float>(1, 2, 5, 7));
  // The left side has no line of its own; Z supplies the edge from (1, 7) back to (1, 2).
  EXPECT_EQ(Replay(g), (Commands{"R 0", "B 1 2", "L 5 2", "L 5 7", "L 1 7", "Z"}));
}

TEST(GeometryTest, EllipseStartsAtTheBottomMiddleWithQuarterCircleControlPoints) {
  auto g = NewGeometry();
  g->Ellipse(Rect<float>(0, 0, 10, 20));
  // The horizontal radius is 10 / 2 = 5 and the vertical one 20 / 2 = 10, so each axis needs its
  // own control distance. The curves run from the bottom to the left, top and right and back to
  // the bottom.
  const float kx = 5.0f * kKappa, ky = 10.0f * kKappa;
  const Commands expected{"R 0",
                          "B" + Coordinates({P(5, 20)}),
                          "C" + Coordinates({P(5 - kx, 20), P(0, 10 + ky), P(0, 10)}),
                          "C" + Coordinates({P(0, 10 - ky), P(5 - kx, 0), P(5, 0)}),
                          "C" + Coordinates({P(5 + kx, 0), P(10, 10 - ky), P(10, 10)}),
                          "C" + Coordinates({P(10, 10 + ky), P(5 + kx, 20), P(5, 20)}),
                          "Z"};
  EXPECT_EQ(Replay(g), expected);
}

TEST(GeometryTest, RoundRectangleLimitsItsRadiiAndDropsZeroLengthSides) {
  auto g = NewGeometry();
  // Each radius is limited to half its side: 8 is cut to 10 / 2 = 5, while 2 fits. The two corner
  // arcs then meet in the middle of the top and bottom, so those sides have no length and no L
  // command; the left and right sides still run between y = 2 and y = 8.
  g->RoundRectangle(Rect<float>(0, 0, 10, 10), 8, 2);  // rx becomes 5
  const float kx = 5.0f * kKappa, ky = 2.0f * kKappa;
  const Commands expected{"R 0",
                          "B" + Coordinates({P(5, 0)}),
                          "C" + Coordinates({P(5 + kx, 0), P(10, 2 - ky), P(10, 2)}),
                          "L" + Coordinates({P(10, 8)}),
                          "C" + Coordinates({P(10, 8 + ky), P(5 + kx, 10), P(5, 10)}),
                          "C" + Coordinates({P(5 - kx, 10), P(0, 8 + ky), P(0, 8)}),
                          "L" + Coordinates({P(0, 2)}),
                          "C" + Coordinates({P(0, 2 - ky), P(5 - kx, 0), P(5, 0)}),
                          "Z"};
  EXPECT_EQ(Replay(g), expected);
}

TEST(GeometryTest, RoundRectangleWithSmallRadiiKeepsAllFourSidesAndReturnsToTheStart) {
  auto g = NewGeometry();
  g->RoundRectangle(Rect<float>(0, 0, 20, 10), 2, 2);
  const Commands commands = Replay(g);
  // One fill rule, one begin, four corner curves, four lines and one close make 11.
  ASSERT_EQ(commands.size(), 11u);
  // The outline starts where the top edge meets the top right corner, at 20 - 2 = 18.
  EXPECT_EQ(commands[1], "B 18 0");
  EXPECT_EQ(commands[9], "L 18 0");  // the explicit line back along the top edge
  EXPECT_EQ(commands[10], "Z");
}

TEST(GeometryTest, TransformMapsPointsAndKeepsCurvesAsCurves) {
  auto g = NewGeometry();
  g->SetFillRule(Graphics::FillRule::EvenOdd);
  g->BeginFigure(P(0, 0));
  g->CurveTo(P(1, 0), P(2, 1), P(2, 2));
  g->LineTo(P(0, 2));
  g->EndFigureClose();

  auto identity = std::make_shared<RecordingSink>();
  // The identity must give the same commands as a plain replay, fill rule included.
  g->Transform(Matrix(), identity);
  EXPECT_EQ(identity->commands, Replay(g));

  auto moved = std::make_shared<RecordingSink>();
  g->Transform(Matrix(1, 0, 0, 1, 10, 20), moved);
  EXPECT_EQ(moved->commands, (Commands{"R 1", "B 10 20", "C 11 20 12 21 12 22", "L 10 22", "Z"}));

  auto scaled = std::make_shared<RecordingSink>();
  // This matrix maps (x, y) to (-3y, 2x), so the control point (2, 1) becomes (-3, 4) and the end
  // (2, 2) becomes (-6, 4).
  g->Transform(Matrix(0, 2, -3, 0, 0, 0), scaled);  // a rotation with scaling
  EXPECT_EQ(scaled->commands, (Commands{"R 1", "B 0 0", "C 0 2 -3 4 -6 4", "L -6 0", "Z"}));
}

TEST(GeometryTest, ReplayToANullSinkOrOfAnEmptyGeometryDoesNothing) {
  auto g = NewGeometry();
  auto sink = std::make_shared<RecordingSink>();
  // An empty geometry does not even send its fill rule, so the sink stays untouched.
  g->SendToSink(sink);
  g->Transform(Matrix(2, 0, 0, 2, 0, 0), sink);
  EXPECT_TRUE(sink->commands.empty());
  g->Rectangle(Rect<float>(0, 0, 1, 1));
  // With content present, the null sink itself has to be tolerated; the test passes by getting
  // through both calls.
  g->SendToSink(nullptr);
  g->Transform(Matrix(2, 0, 0, 2, 0, 0), nullptr);
}

TEST(GeometryTest, ReplayingIntoItselfDoublesTheFigures) {
  auto g = NewGeometry();
  g->Rectangle(Rect<float>(0, 0, 1, 1));
  g->Rectangle(Rect<float>(2, 2, 3, 3));
  // The geometry is source and receiver at once, so the replay must not run on into the figures it
  // is appending. Two rectangles become four, each with five commands, after a single fill rule.
  g->SendToSink(g);
  EXPECT_EQ(Replay(g).size(), 1u + 4 * 5);
}

TEST(GeometryTest, BoundIsTheControlPolygonBoxUnderTheMatrix) {
  auto g = NewGeometry();
  g->BeginFigure(P(0, 0));
  g->CurveTo(P(0, 10), P(10, 10), P(10, 0));
  g->EndFigure();
  // The curve itself only rises to y = 7.5 at its middle; the box reaches 10 because it takes in
  // the control points.
  EXPECT_EQ(g->GetBound(Matrix()), Rect<float>(0, 0, 10, 10));
  // Here x becomes 2x + 5, running from 5 to 25, and y becomes 5 - y, running from -5 to 5. The
  // flip swaps top and bottom, and the result is ordered again.
  EXPECT_EQ(g->GetBound(Matrix(2, 0, 0, -1, 5, 5)), Rect<float>(5, -5, 25, 5));
  // Under a rotation: the bound of the rotated box.
  const auto rotated = g->GetBound(Matrix::Rotation(0.7853982f));
  // A square of side 10 turned by 45 degrees is as wide as its diagonal, 10 times the square root
  // of 2.
  EXPECT_NEAR(rotated.right - rotated.left, 14.142136f, 1e-4);
}

TEST(GeometryTest, CopiesShareTheirFigures) {
  auto g = NewGeometry();
  // A copy is no independent snapshot: the rectangle added through it shows up in the original,
  // even though both were empty when the copy was made.
  Geometry copy = *g;
  copy.Rectangle(Rect<float>(0, 0, 1, 1));
  EXPECT_FALSE(g->IsEmpty());
}

TEST(GeometryTest, EqualityComparesFillRuleBoxAndFigures) {
  // Each call returns a separate object with the same content, so equality cannot come from
  // comparing pointers.
  auto build = [] {
    auto g = NewGeometry();
    g->BeginFigure(P(0, 0));
    g->CurveTo(P(1, 1), P(2, 0));
    g->LineTo(P(0, 5));
    g->EndFigureClose();
    return g;
  };
  auto a = build();
  auto b = build();
  EXPECT_TRUE(a->IsEqual(b));

  // The two-point curve is the three-point curve whose second control point is its end.
  auto c = NewGeometry();
  c->BeginFigure(P(0, 0));
  c->CurveTo(P(1, 1), P(2, 0), P(2, 0));
  c->LineTo(P(0, 5));
  c->EndFigureClose();
  EXPECT_TRUE(a->IsEqual(c));

  b->SetFillRule(Graphics::FillRule::EvenOdd);
  EXPECT_FALSE(a->IsEqual(b));

  // These two share points and box and differ only in how their second figure ends, so that flag
  // must take part in the comparison.
  auto open = build();
  open->BeginFigure(P(0, 0));
  open->LineTo(P(1, 1));
  open->EndFigure();
  auto closed = build();
  closed->BeginFigure(P(0, 0));
  closed->LineTo(P(1, 1));
  closed->EndFigureClose();
  EXPECT_FALSE(open->IsEqual(closed));

  // An open figure counts only through the box.
  auto extended = build();
  // The lone start sends no commands, so both replays match; only the box, stretched to (50, 50),
  // tells them apart.
  extended->BeginFigure(P(50, 50));
  EXPECT_FALSE(a->IsEqual(extended));

  auto empty = NewGeometry();
  EXPECT_TRUE(empty->IsEqual(NewGeometry()));
  // Null counts as an empty geometry.
  EXPECT_TRUE(empty->IsEqual(nullptr));
  EXPECT_FALSE(a->IsEqual(empty));
  EXPECT_FALSE(empty->IsEqual(a));

  auto withNan = NewGeometry();
  withNan->BeginFigure(P(0, 0));
  withNan->LineTo(P(NAN, 1));
  withNan->EndFigure();
  // NaN is unequal to itself, so a geometry holding one is not even equal to itself. A shortcut
  // for identical pointers would change this result.
  EXPECT_FALSE(withNan->IsEqual(withNan));
}

TEST(FigureTest, PrependPointAndReversedFigureForTheStroker) {
  Graphics::Figure figure;
  figure.Start(P(10, 0));
  figure.AppendLine(P(20, 0));
  figure.PrependPoint(P(10, 0));  // equal to the start: nothing
  // The new point becomes the start, and a line leads from it to the old start at (10, 0).
  figure.PrependPoint(P(5, 0));

  Graphics::Figure other;
  other.Start(P(0, 5));
  other.AppendLine(P(0, 6));
  other.AppendLine(P(0, 7));
  // The other figure goes in front, backwards: 7, 6, 5 along its y axis, then a joining line to
  // this figure's start at (5, 0).
  figure.PrependReversed(other);

  auto sink = std::make_shared<RecordingSink>();
  figure.SendToSink(*sink);
  EXPECT_EQ(sink->commands, (Commands{"B 0 7", "L 0 6", "L 0 5", "L 5 0", "L 10 0", "L 20 0", "E"}));

  Graphics::Figure empty;
  // With nothing to join to, the reversed points simply become the figure. A Figure sends no fill
  // rule, so these replays begin with B.
  empty.PrependReversed(other);
  auto fromEmpty = std::make_shared<RecordingSink>();
  empty.SendToSink(*fromEmpty);
  EXPECT_EQ(fromEmpty->commands, (Commands{"B 0 7", "L 0 6", "L 0 5", "E"}));
}

}  // namespace
}  // namespace geometry_test
