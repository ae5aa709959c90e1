/*
 * Strokes small figures and checks the outline polygons that come out: their exact points,
 * extents, winding numbers and signed areas. Stroke feeds a list of points through a Widener into
 * a PolygonRecorder, with a style built by Parameters; some tests drive a Widener, a Dasher or a
 * Geometry directly. Each test makes its own recorder, so none depends on another. With the
 * frequent width of 2 the pen reaches 1 to either side, which makes expected coordinates easy to
 * work out by hand. The expected texts fix the order and starting point of a contour as well as
 * its shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/new_shared.h"
#include "geometry/dasher.h"
#include "geometry/widener.h"
#include "graphics/exception.h"
#include "graphics/geometry.h"
#include "polygon_recorder.h"

namespace stroke_test {
namespace {

using Graphics::LineCap;
using Graphics::LineJoin;
using Graphics::StrokeParameters;
using GraphicsTest::Polygon;
using GraphicsTest::PolygonRecorder;
using GraphicsTest::Winding;
using P = Graphics::Point<float>;

// The defaults leave a solid stroke with a miter limit of 10, so a test names only what it is
// about.
StrokeParameters Parameters(LineJoin::Enum join, LineCap::Enum cap, float miterLimit = 10.0f,
                            std::vector<float> dashes = {}, float dashOffset = 0.0f) {
  StrokeParameters parameters;
  parameters.lineJoin = join;
  parameters.lineCap = cap;
  parameters.miterLimit = miterLimit;
  parameters.dashes = std::move(dashes);
  parameters.dashOffset = dashOffset;
  return parameters;
}

// Strokes the polyline `points` (closed or open) and returns what the target received.
std::shared_ptr<PolygonRecorder> Stroke(const std::vector<P>& points, bool closed, float width,
                                        const StrokeParameters& parameters, float tolerance = 0.25f) {
  // `points` must not be empty, since front() is read unconditionally. A single point gives a
  // figure that begins and ends without a segment. The fill rule is set on purpose before the
  // figure: the recorder counts the rules it receives, and ExpectOnlyClosedPolygons requires that
  // none gets through.
  auto target = std::make_shared<PolygonRecorder>();
  Graphics::Widener widener(tolerance, width, parameters, target);
  widener.SetFillRule(Graphics::FillRule::EvenOdd);
  widener.BeginFigure(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) widener.LineTo(points[i]);
  if (closed) {
    widener.EndFigureClose();
  } else {
    widener.EndFigure();
  }
  return target;
}

struct Box {
  float left, top, right, bottom;
};

// Starts from the first point rather than from zero, so boxes away from the origin come out right.
// The polygon must have at least one point.
Box Bounds(const Polygon& polygon) {
  Box box{polygon.points[0].x, polygon.points[0].y, polygon.points[0].x, polygon.points[0].y};
  for (const P& p : polygon.points) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

// What each outline has to satisfy whatever its style: curves already flattened to lines, begins
// and ends in pairs, and each polygon closed so that it can be filled.
void ExpectOnlyClosedPolygons(const PolygonRecorder& target) {
  EXPECT_EQ(target.fillRules, 0) << "the outline carries no fill rule";
  EXPECT_EQ(target.curves, 0);
  EXPECT_EQ(target.begins, target.ends);
  for (const Polygon& polygon : target.polygons) EXPECT_TRUE(polygon.closed);
}

TEST(StrokeTest, AFlatCappedLineIsARectangleOfTheWidth) {
  // The contour runs back along y = -1 and forward along y = 1, starting at the end of the line. A
  // flat cap adds no points: the edges between the two sides close the ends.
  auto target = Stroke({P(0, 0), P(10, 0)}, false, 2.0f, Parameters(LineJoin::Miter, LineCap::Flat));
  ExpectOnlyClosedPolygons(*target);
  ASSERT_EQ(target->polygons.size(), 1u);
  EXPECT_EQ(Text(target->polygons[0]), "(10 -1) (0 -1) (0 1) (10 1)");
}

TEST(StrokeTest, CapsExtendTheEnds) {
  // A square cap moves each end out by the half width, from 0 to -1 and from 10 to 11. The corner
  // points of the plain rectangle remain in the outline between the added ones.
  auto square = Stroke({P(0, 0), P(10, 0)}, false, 2.0f, Parameters(LineJoin::Miter, LineCap::Square));
  ASSERT_EQ(square->polygons.size(), 1u);
  EXPECT_EQ(Text(square->polygons[0]), "(11 1) (11 -1) (10 -1) (0 -1) (-1 -1) (-1 1) (0 1) (10 1)");

  // Round caps are half circles within the tolerance of the true circle.
  auto round = Stroke({P(0, 0), P(10, 0)}, false, 2.0f, Parameters(LineJoin::Miter, LineCap::Round), 0.01f);
  ExpectOnlyClosedPolygons(*round);
  ASSERT_EQ(round->polygons.size(), 1u);
  const Box box = Bounds(round->polygons[0]);
  EXPECT_NEAR(box.left, -1.0f, 0.01);
  EXPECT_NEAR(box.right, 11.0f, 0.01);
  for (const P& p : round->polygons[0].points) {
    // Points left of the middle belong to the cap around (0, 0), the others to the one around (10,
    // 0). Only points beyond the ends are measured, because those on the straight sides are not on
    // a circle. The flattened points themselves must lie on the circle; the tolerance applies to
    // the chords between them.
    const float cx = p.x < 5 ? 0.0f : 10.0f;
    if (p.x < 0 || p.x > 10) {
      EXPECT_NEAR(std::hypot(p.x - cx, p.y), 1.0, 1e-5);
    }
  }
}

TEST(StrokeTest, MiterLimitIsAStrictBound) {
  // A right angle: the miter point lies sqrt(2) half widths from the corner.
  const std::vector<P> corner = {P(0, 0), P(10, 0), P(10, 10)};
  // The limit is compared with a ratio of about 1.41421. A limit equal to it still bevels, and the
  // next float above it miters, so the two cases around `ratio` settle which way equality falls.
  const float ratio = std::sqrt(2.0f);
  // The two texts differ only in (11 -1), the miter point. The inner side has no join in either:
  // it goes from (10 1) to (9 0), and the small overlap there is left to the filling.
  const std::string mitered = "(11 10) (11 0) (11 -1) (10 -1) (0 -1) (0 1) (10 1) (9 0) (9 10)";
  const std::string bevelled = "(11 10) (11 0) (10 -1) (0 -1) (0 1) (10 1) (9 0) (9 10)";
  struct Case {
    float limit;
    const std::string& expected;
  };
  const Case cases[] = {
      {10.0f, mitered},
      {1.4f, bevelled},
      {ratio, bevelled},
      {std::nextafter(ratio, 2.0f), mitered},
  };
  for (const Case& c : cases) {
    auto target = Stroke(corner, false, 2.0f, Parameters(LineJoin::Miter, LineCap::Flat, c.limit));
    ASSERT_EQ(target->polygons.size(), 1u);
    EXPECT_EQ(Text(target->polygons[0]), c.expected) << c.limit;
  }
  // A bevel join asked for directly gives the same points as a miter that exceeds its limit.
  auto bevel = Stroke(corner, false, 2.0f, Parameters(LineJoin::Bevel, LineCap::Flat));
  EXPECT_EQ(Text(bevel->polygons[0]), bevelled);
}

TEST(StrokeTest, RoundJoinsStayOnTheCircleAroundTheCorner) {
  auto target = Stroke({P(0, 0), P(10, 0), P(10, 10)}, false, 2.0f, Parameters(LineJoin::Round, LineCap::Flat), 0.01f);
  ASSERT_EQ(target->polygons.size(), 1u);
  int onArc = 0;
  for (const P& p : target->polygons[0].points) {
    // The path turns from right to down, so the outer side of the corner at (10, 0) is the
    // quadrant above and to the right of it. Points there can only come from the join.
    if (p.x > 10 && p.y < 0) {
      EXPECT_NEAR(std::hypot(p.x - 10, p.y), 1.0, 1e-5);
      ++onArc;
    }
  }
  EXPECT_GT(onArc, 0);
  // The corner of the square of the miter is not filled; the arc is.
  const std::vector<Polygon>& outline = target->polygons;
  // (10.6, -0.6) is about 0.85 from the corner: inside the arc, but beyond a bevel, whose edge
  // would cut off everything with offsets adding up to more than 1. (10.9, -0.9) is about 1.27
  // away, where only a miter would reach.
  EXPECT_NE(Winding(outline, 10.6, -0.6), 0);
  EXPECT_EQ(Winding(outline, 10.9, -0.9), 0);
}

TEST(StrokeTest, AUTurnGetsNoMiterPoint) {
  // When the path turns straight back, the two outer sides are parallel and a miter would be
  // infinitely long. The outline must end at x = 10, as with a flat end.
  auto target = Stroke({P(0, 0), P(10, 0), P(0, 0)}, false, 2.0f, Parameters(LineJoin::Miter, LineCap::Flat));
  ASSERT_EQ(target->polygons.size(), 1u);
  const Box box = Bounds(target->polygons[0]);
  EXPECT_EQ(box.right, 10.0f);
  EXPECT_EQ(box.left, 0.0f);
}

TEST(StrokeTest, AClosedSquareIsARingOfTwoOppositeContours) {
  for (auto join : {LineJoin::Miter, LineJoin::Round, LineJoin::Bevel}) {
    // A closed figure has no ends, so the round cap in the style must have no effect for any of
    // the joins.
    auto target = Stroke({P(0, 0), P(10, 0), P(10, 10), P(0, 10)}, true, 2.0f, Parameters(join, LineCap::Round));
    ExpectOnlyClosedPolygons(*target);
    ASSERT_EQ(target->polygons.size(), 2u) << join;
    // The left side runs inside this square, in the figure's direction; the right side outside,
    // reversed.
    const Box inner = Bounds(target->polygons[0]);
    // Each side is shifted inwards without being shortened: the top runs from (0, 1) to (10, 1),
    // the right side from (9, 0) to (9, 10). That is why the box of the inner contour is still 0
    // to 10 and not 1 to 9.
    const Box outer = Bounds(target->polygons[1]);
    EXPECT_EQ(inner.left, 0.0f);
    EXPECT_EQ(inner.right, 10.0f);
    EXPECT_EQ(outer.left, -1.0f);
    EXPECT_EQ(outer.right, 11.0f);
    EXPECT_GT(SignedArea(target->polygons[0]), 0.0);
    EXPECT_LT(SignedArea(target->polygons[1]), 0.0);
    const auto& ring = target->polygons;
    // In the middle the two contours wind in opposite directions and cancel out. (5, 0.5) lies in
    // the band, which reaches 1 inwards from the top side, and (5, 1.5) lies just past it.
    EXPECT_EQ(Winding(ring, 5, 5), 0) << "the inside of the square is not stroked";
    EXPECT_NE(Winding(ring, 5, 0.5), 0);
    EXPECT_NE(Winding(ring, 0.5, 9.5), 0) << "the corners are filled";
    EXPECT_NE(Winding(ring, -0.5, -0.5), 0);
    EXPECT_EQ(Winding(ring, 5, 1.5), 0);
  }
  auto miter = Stroke({P(0, 0), P(10, 0), P(10, 10), P(0, 10)}, true, 2.0f, Parameters(LineJoin::Miter, LineCap::Flat));
  // The mitered outer contour is a square from -1 to 11, so 12 by 12 makes 144; the minus sign
  // shows that it runs against the figure.
  EXPECT_DOUBLE_EQ(SignedArea(miter->polygons[1]), -144.0);
  EXPECT_EQ(Text(miter->polygons[1]),
            "(-1 -1) (-1 0) (-1 10) (-1 11) (0 11) (10 11) (11 11) (11 10) (11 0) (11 -1) (10 -1) (0 -1)");
}

TEST(StrokeTest, ZeroLengthDashesWithRoundCapsAreDots) {
  auto dots = Stroke({P(0, 0), P(20, 0)}, false, 2.0f, Parameters(LineJoin::Miter, LineCap::Round, 10, {0, 5}), 0.01f);
  ExpectOnlyClosedPolygons(*dots);
  // Dashes of length 0 start at 0, 5, 10 and 15. The pattern would place another at 20, but the
  // line ends there and no fifth dot appears.
  ASSERT_EQ(dots->polygons.size(), 4u);
  for (std::size_t i = 0; i < dots->polygons.size(); ++i) {
    const Box box = Bounds(dots->polygons[i]);
    const float centre = 5.0f * static_cast<float>(i);
    EXPECT_NEAR(box.left, centre - 1.0f, 0.01);
    EXPECT_NEAR(box.right, centre + 1.0f, 0.01);
    EXPECT_NEAR(box.top, -1.0f, 0.01);
    EXPECT_NEAR(box.bottom, 1.0f, 0.01);
    // Area of a circle of radius 1. fabs makes the check independent of the direction in which a
    // dot is drawn.
    EXPECT_NEAR(std::fabs(SignedArea(dots->polygons[i])), 3.14159, 0.03);
  }
  // Flat caps add nothing to a dash without length, so the same pattern leaves no polygons.
  auto none = Stroke({P(0, 0), P(20, 0)}, false, 2.0f, Parameters(LineJoin::Miter, LineCap::Flat, 10, {0, 5}));
  EXPECT_TRUE(none->polygons.empty());
}

// The x extents of the dashes of a horizontal stroke.
std::vector<std::pair<float, float>> Dashes(const PolygonRecorder& target) {
  // Keeps the order in which the polygons arrived, so comparing with an Extents list also checks
  // that dashes come out along the path. This works for flat caps, where the box of a dash is its
  // exact extent.
  std::vector<std::pair<float, float>> dashes;
  for (const Polygon& polygon : target.polygons) {
    const Box box = Bounds(polygon);
    dashes.emplace_back(box.left, box.right);
  }
  return dashes;
}

using Extents = std::vector<std::pair<float, float>>;

TEST(StrokeTest, DashPatternsWithOffsets) {
  const auto flat = [](std::vector<float> dashes, float offset) {
    return Parameters(LineJoin::Miter, LineCap::Flat, 10, std::move(dashes), offset);
  };
  // An odd count alternates: 3 dash, 3 gap, 3 dash, ...
  EXPECT_EQ(Dashes(*Stroke({P(0, 0), P(10, 0)}, false, 2, flat({3}, 0))), (Extents{{0, 3}, {6, 9}}));
  // A negative offset starts with the end of the gap before.
  EXPECT_EQ(Dashes(*Stroke({P(0, 0), P(10, 0)}, false, 2, flat({3}, -1))), (Extents{{1, 4}, {7, 10}}));
  // An offset of 1 starts in the middle of the first dash of 2, leaving 0 to 1. Then a gap of 1
  // and a dash of 2 alternate: 2 to 4, 5 to 7, 8 to 10.
  EXPECT_EQ(Dashes(*Stroke({P(0, 0), P(10, 0)}, false, 2, flat({2, 1}, 1))),
            (Extents{{0, 1}, {2, 4}, {5, 7}, {8, 10}}));
  // Dashes run on over corners.
  auto corner = Stroke({P(0, 0), P(4, 0), P(4, 4)}, false, 2, flat({6, 10}, 0));
  // The dash of 6 uses 4 units up to the corner and 2 down the second segment, so it stays a
  // single polygon that ends at y = 2. Its right edge is the corner's x plus the half width, 4 +
  // 1.
  ASSERT_EQ(corner->polygons.size(), 1u);
  const Box box = Bounds(corner->polygons[0]);
  EXPECT_EQ(box.bottom, 2.0f);
  EXPECT_EQ(box.right, 5.0f);
}

TEST(StrokeTest, EveryFigureStartsThePatternAfresh) {
  auto target = std::make_shared<PolygonRecorder>();
  // Both figures go through the same widener. The first ends 2 units into a gap; if that position
  // carried over, the second figure's dash would run from 2 to 6 instead of 0 to 4.
  Graphics::Widener widener(0.25f, 2, Parameters(LineJoin::Miter, LineCap::Flat, 10, {4, 4}), target);
  widener.BeginFigure(P(0, 0));
  widener.LineTo(P(6, 0));
  widener.EndFigure();
  widener.BeginFigure(P(0, 10));
  widener.LineTo(P(6, 10));
  widener.EndFigure();
  EXPECT_EQ(Dashes(*target), (Extents{{0, 4}, {0, 4}}));
}

TEST(StrokeTest, ClosedFiguresAreDashedAsOpenDashesWithCaps) {
  // The perimeter of 40 holds four periods of 10. The fourth dash lies on the edge from (0, 10)
  // back to the start, which exists only because the figure is closed, so closing must send that
  // edge through the dasher too.
  auto target =
      Stroke({P(0, 0), P(10, 0), P(10, 10), P(0, 10)}, true, 2, Parameters(LineJoin::Miter, LineCap::Flat, 10, {5, 5}));
  ExpectOnlyClosedPolygons(*target);
  // Dashes 0-5 on the top, 10-15 down the right, 20-25 along the bottom, 30-35 up the left.
  ASSERT_EQ(target->polygons.size(), 4u);
  EXPECT_EQ(Text(target->polygons[0]), "(5 -1) (0 -1) (0 1) (5 1)");
  EXPECT_EQ(Text(target->polygons[2]), "(5 11) (10 11) (10 9) (5 9)");
}

TEST(StrokeTest, APointStrokedWithRoundCapsIsADot) {
  // A point has no segment to carry caps, so the dot has to come from the figure's end, and both
  // ways of ending must produce exactly one.
  for (bool closed : {false, true}) {
    auto dot = Stroke({P(3, 4)}, closed, 2, Parameters(LineJoin::Miter, LineCap::Round), 0.01f);
    ExpectOnlyClosedPolygons(*dot);
    ASSERT_EQ(dot->polygons.size(), 1u);
    const Box box = Bounds(dot->polygons[0]);
    EXPECT_NEAR(box.left, 2, 0.01);
    EXPECT_NEAR(box.right, 4, 0.01);
    EXPECT_NEAR(box.top, 3, 0.01);
    EXPECT_NEAR(box.bottom, 5, 0.01);
    for (const P& p : dot->polygons[0].points) EXPECT_NEAR(std::hypot(p.x - 3, p.y - 4), 1.0, 1e-5);
    EXPECT_NE(Winding(dot->polygons, 3, 4), 0);
  }
  // Flat and square caps need a direction, and a point has none.
  for (auto cap : {LineCap::Flat, LineCap::Square}) {
    EXPECT_TRUE(Stroke({P(3, 4)}, false, 2, Parameters(LineJoin::Miter, cap))->polygons.empty());
    // Segments of a thousandth or less draw nothing either.
    EXPECT_TRUE(Stroke({P(3, 4), P(3.0005f, 4.001f)}, false, 2, Parameters(LineJoin::Miter, cap))->polygons.empty());
  }
}

// The farthest distance of an outline point from `corner`.
double Reach(const PolygonRecorder& target, const P& corner) {
  double reach = 0;
  for (const Polygon& polygon : target.polygons) {
    for (const P& p : polygon.points) {
      const double d = std::hypot(p.x - corner.x, p.y - corner.y);
      // Ignores points 5 or more away, which belong to the far parts of the outline. The result is
      // 0 if nothing lies near the corner.
      if (d < 5) reach = std::max(reach, d);
    }
  }
  return reach;
}

TEST(StrokeTest, CurvesAreJoinedToTheSegmentsOnBothSides) {
  const StrokeParameters miter = Parameters(LineJoin::Miter, LineCap::Flat, 10);
  // A line into a curve that leaves at a sharp angle: the corner gets its miter, not a notch.
  {
    auto target = std::make_shared<PolygonRecorder>();
    Graphics::Widener widener(0.01f, 2, miter, target);
    widener.BeginFigure(P(0, 0));
    widener.LineTo(P(20, 0));
    widener.CurveTo(P(10, 3), P(5, 8), P(0, 20));
    widener.EndFigure();
    ExpectOnlyClosedPolygons(*target);
    EXPECT_GT(Reach(*target, P(20, 0)), 3.0) << "no join where the curve begins";
    // The point is about 1.5 from the corner, further than the half width of 1, so neither a bevel
    // nor a round join would cover it.
    EXPECT_NE(Winding(target->polygons, 21.5, -0.3), 0);
  }
  // A curve into a line at a sharp angle.
  {
    // The same shape travelled the other way, so here the join has to use the direction in which
    // the curve ends instead of the one in which it begins.
    auto target = std::make_shared<PolygonRecorder>();
    Graphics::Widener widener(0.01f, 2, miter, target);
    widener.BeginFigure(P(0, 20));
    widener.CurveTo(P(5, 8), P(10, 3), P(20, 0));
    widener.LineTo(P(0, 0));
    widener.EndFigure();
    EXPECT_GT(Reach(*target, P(20, 0)), 3.0);
  }
}

TEST(StrokeTest, HostileDashPatternsTerminate) {
  // The tolerance is a parameter because it decides whether a pattern counts as too fine to dash.
  const auto stroke = [](std::vector<float> dashes, float offset, float tolerance, float length = 10) {
    return Stroke({P(0, 0), P(length, 0)}, false, 2,
                  Parameters(LineJoin::Miter, LineCap::Flat, 10, std::move(dashes), offset), tolerance);
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Negative and non-finite entries are left out of the pattern.
  EXPECT_EQ(Dashes(*stroke({-1, 3, nan, 2, inf}, 0, 0.25f)), (Extents{{0, 3}, {5, 8}}));
  // Patterns that sum to zero, or to less than the tolerance, stroke solid.
  for (const auto& pattern : {std::vector<float>{0, 0}, std::vector<float>{-2, -3}, std::vector<float>{0.01f, 0.01f}}) {
    // The first pattern sums to 0, the second is empty once its negative entries are gone, and the
    // third sums to 0.02, below the tolerance of 0.25. Each must give one unbroken piece.
    EXPECT_EQ(Dashes(*stroke(pattern, 0, 0.25f)), (Extents{{0, 10}}));
  }
  // A Dasher made directly refuses a pattern with zero sum, whereas the stroke above falls back to
  // solid. Code that creates a Dasher has to sort out such patterns beforehand.
  EXPECT_THROW(Graphics::Dasher(0.25f, {0, 0}, 0, std::make_shared<PolygonRecorder>()), Graphics::Exception);
  // An offset that is not finite counts as zero.
  EXPECT_EQ(Dashes(*stroke({3}, nan, 0.25f)), (Extents{{0, 3}, {6, 9}}));
  EXPECT_EQ(Dashes(*stroke({3}, inf, 0.25f)), (Extents{{0, 3}, {6, 9}}));
  // Too many pieces: the rest of the stroke is drawn solid.
  auto many = stroke({0.001f, 0.001f}, 0, 0.0f, 1e6f);
  // The line would need 1e6 / 0.002 = 5e8 dashes, and a tolerance of 0 keeps the pattern from
  // being taken as too fine. Pieces count dashes and gaps alike, so at most half of them are
  // polygons, plus one for the solid rest. That rest must still reach the end of the line.
  EXPECT_LE(many->polygons.size(), Graphics::Dasher::kMaxPieces / 2 + 1);
  EXPECT_EQ(Bounds(many->polygons.back()).right, 1e6f);
}

TEST(StrokeTest, OddWidthsTerminate) {
  // A negative width strokes like its magnitude.
  EXPECT_EQ(Text(Stroke({P(0, 0), P(10, 0)}, false, -2, Parameters(LineJoin::Miter, LineCap::Flat))->polygons[0]),
            "(10 -1) (0 -1) (0 1) (10 1)");
  // An infinite width has no finite outline, so nothing is sent, rather than points that are not
  // numbers.
  EXPECT_TRUE(Stroke({P(0, 0), P(10, 0)}, false, std::numeric_limits<float>::infinity(),
                     Parameters(LineJoin::Round, LineCap::Round))
                  ->polygons.empty());
  // A pen a million times wider than the tolerance still makes round joins and caps of bounded size.
  auto wide = Stroke({P(0, 0), P(1e7f, 0), P(0, 1)}, false, 1e7f, Parameters(LineJoin::Round, LineCap::Round), 0.0f);
  ASSERT_EQ(wide->polygons.size(), 1u);
  // With a tolerance of 0 no number of chords is enough for an arc of radius 5e6, so the point
  // count stays finite only if the subdivision has a limit of its own.
  EXPECT_LT(wide->polygons[0].points.size(), 4000u);
  // A pen of width 0 still yields one polygon, without dividing by the zero radius going astray.
  auto thin = Stroke({P(0, 0), P(10, 0), P(0, 1)}, false, 0, Parameters(LineJoin::Round, LineCap::Round), 0.0f);
  EXPECT_EQ(thin->polygons.size(), 1u);
}

TEST(StrokeTest, GeometryWidenSendsTheOutline) {
  auto path = Graphics::NewShared<Graphics::Geometry>();
  // Set on the path so that ExpectOnlyClosedPolygons can show that Widen does not pass it on to
  // the target.
  path->SetFillRule(Graphics::FillRule::EvenOdd);
  path->Ellipse({0, 0, 20, 20});
  auto target = std::make_shared<PolygonRecorder>();
  path->Widen(2, Parameters(LineJoin::Round, LineCap::Flat), 0.05f, target);
  ExpectOnlyClosedPolygons(*target);
  ASSERT_EQ(target->polygons.size(), 2u);
  EXPECT_EQ(Winding(target->polygons, 10, 10), 0);
  // The circle has centre (10, 10) and radius 10, so the stroke covers radii 9 to 11. The samples
  // at 11.2 and 8.8 keep a distance of 0.2 from its edges, more than the tolerance of 0.05, so
  // flattening cannot change their result.
  for (double angle = 0; angle < 6.28; angle += 0.1) {
    EXPECT_NE(Winding(target->polygons, 10 + 10 * std::cos(angle), 10 + 10 * std::sin(angle)), 0) << angle;
    EXPECT_EQ(Winding(target->polygons, 10 + 11.2 * std::cos(angle), 10 + 11.2 * std::sin(angle)), 0) << angle;
    EXPECT_EQ(Winding(target->polygons, 10 + 8.8 * std::cos(angle), 10 + 8.8 * std::sin(angle)), 0) << angle;
  }
}

}  // namespace
}  // namespace stroke_test
