/*
 * Checks float points, rectangles and four-cornered shapes against results worked out by hand. A
 * rectangle may be held bottom-up, with top greater than bottom, or top-down, with top less than
 * bottom, and much of the suite runs one operation both ways to pin down which orientation comes
 * out. Operations such as Intersect, Union and Deflate change the rectangle in place, so a case
 * builds a fresh one or copies it first. Results are compared field by field through ExpectRect,
 * or with the rectangle's own operator, which compares bits. The tests share no state and can run
 * in any order.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "common/math/rectangle.h"
#include "common/math/round.h"
#include "common/math/tetragon.h"

namespace rectangle_test {
namespace {

using Math::Point;
using Math::Rectangle;
using Math::Tetragon;

// Stored order is left, bottom, right, top; the constructor takes left, top, right, bottom.
void ExpectRect(const Rectangle& r, float left, float top, float right, float bottom) {
  // These are float comparisons without tolerance, in which 0 and -0 are equal and NaN equals
  // nothing; the rectangle's own == differs on both points.
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

// The value 0.49999997f is the largest float below one half. Adding 0.5 to it in float gives
// exactly 1, so rounding by adding a half and cutting off would return 1 instead of 0. NaN must
// give 0, and values beyond the int range must stop at INT_MAX or INT_MIN, since a plain cast of
// them is undefined.
TEST(RoundTest, HalvesGoAwayFromZero) {
  struct Case {
    float in;
    int out;
  };
  const Case cases[] = {{2.5f, 3},   {-2.5f, -3}, {-0.4f, 0},         {0.49999997f, 0}, {1.5f, 2},
                        {-1.5f, -2}, {0.0f, 0},   {std::nanf(""), 0}, {1e20f, INT_MAX}, {-1e20f, INT_MIN}};
  for (const Case& c : cases) EXPECT_EQ(Math::Round(c.in), c.out) << c.in;
}

TEST(PointTest, ArithmeticAndDistances) {
  Point p(3, 4);
  EXPECT_EQ(p.GetDistance(Point()), 5.0f);
  p -= Point(1, 1);
  EXPECT_EQ(p, Point(2, 3));
  p *= 2;
  EXPECT_EQ(p, Point(4, 6));
  p /= 4;
  EXPECT_EQ(p, Point(1, 1.5f));
  // Points compare by value, so the two zeros are equal here, unlike in a Rectangle.
  EXPECT_EQ(Point(0.0f, 0.0f), Point(-0.0f, 0.0f));

  // Segment (0, 0)-(10, 0): before the start, beside the middle, past the end.
  EXPECT_EQ(Point(-3, 4).GetDistanceToSegment(0, 0, 10, 0), 5.0f);
  // The nearest point is held within the segment. (5, -2) projects inside it and is 2 away, while
  // (13, 4) projects past the end and is measured to (10, 0): 3 across and 4 up give 5.
  EXPECT_EQ(Point(5, -2).GetDistanceToSegment(0, 0, 10, 0), 2.0f);
  EXPECT_EQ(Point(13, 4).GetDistanceToSegment(0, 0, 10, 0), 5.0f);
  // A segment of zero length has no direction to project on, so the distance is to its single
  // point.
  EXPECT_EQ(Point(3, 4).GetDistanceToSegment(0, 0, 0, 0), 5.0f);
}

TEST(RectangleTest, ConstructorsTakeLeftTopRightBottom) {
  const Rectangle r(10, 20, 30, 5);
  ExpectRect(r, 10, 20, 30, 5);
  EXPECT_EQ(r.GetTopLeft(), Point(10, 20));
  EXPECT_EQ(r.GetBottomRight(), Point(30, 5));
  // Height is top minus bottom here, 20 - 5 = 15, and with a width of 20 the area is 300.
  EXPECT_EQ(r.GetHeight(), 15.0f);
  EXPECT_EQ(r.GetWidth(), 20.0f);
  EXPECT_EQ(r.GetArea(), 300.0f);
  EXPECT_EQ(r.GetCenter(), Point(20, 12.5f));

  ExpectRect(Rectangle(Point(1, 2), Point(3, 4)), 1, 2, 3, 4);
  // A size given as a point or as two numbers becomes right and bottom with left and top at 0, so
  // the result is top-down.
  ExpectRect(Rectangle(Point(7, 8)), 0, 0, 7, 8);
  ExpectRect(Rectangle(7.0f, 8.0f), 0, 0, 7, 8);
  // A float holds 24 significant bits, so large unsigned sizes are rounded: 4294967295 becomes
  // 4294967296 and 16777217 becomes 16777216.
  ExpectRect(Rectangle(4294967295u, 16777217u), 0, 0, 4294967296.0f, 16777216.0f);
  ExpectRect(Rectangle(Math::RECT{-1, 2, 3, 4}), -1, 2, 3, 4);
  // A list of points gives its bounding box, bottom-up: x runs from -2 to 5 and y from -4 to 7,
  // with 7 as the top. An empty list gives zeros.
  ExpectRect(Rectangle(std::vector<Point>{{5, 1}, {-2, 7}, {3, -4}}), -2, 7, 5, -4);
  ExpectRect(Rectangle(std::vector<Point>{}), 0, 0, 0, 0);
}

// Normalize swaps edges until left is not above right and bottom is not above top. The horizontal
// and vertical pairs are ordered independently: the second case needs just the vertical swap, the
// third both.
TEST(RectangleTest, NormalizeMakesBottomUp) {
  Rectangle bottomUp(10, 20, 30, 5);
  bottomUp.Normalize();
  ExpectRect(bottomUp, 10, 20, 30, 5);

  Rectangle topDown(10, 5, 30, 20);
  topDown.Normalize();
  ExpectRect(topDown, 10, 20, 30, 5);

  Rectangle reversed(30, 5, 10, 20);
  reversed.Normalize();
  ExpectRect(reversed, 10, 20, 30, 5);
}

// One side below the tolerance is enough: 0.00005 wide is empty even at a height of 100. A side of
// 0.0001 already counts as an extent, so code that changes the threshold or makes the comparison
// inclusive fails the second check.
TEST(RectangleTest, EmptyBelowTolerance) {
  EXPECT_TRUE(Rectangle(0.0f, 100.0f, 0.00005f, 0.0f).IsEmpty());
  EXPECT_FALSE(Rectangle(0.0f, 0.0001f, 0.0001f, 0.0f).IsEmpty());
  EXPECT_TRUE(Rectangle().IsEmpty());
}

// Comparing bits reverses two rules of float equality: 0 and -0 differ, and a NaN equals another
// with the same bits. Expected rectangles elsewhere must therefore carry the right sign of zero
// when they are compared with EXPECT_EQ.
TEST(RectangleTest, EqualityIsBitwise) {
  EXPECT_NE(Rectangle(0.0f, 0.0f, 1.0f, 1.0f), Rectangle(-0.0f, 0.0f, 1.0f, 1.0f));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Rectangle(nan, 0.0f, 1.0f, 1.0f), Rectangle(nan, 0.0f, 1.0f, 1.0f));
}

TEST(RectangleTest, OffsetRoundOutAndDeflateKeepOrientation) {
  Rectangle r(1, 2, 3, 4);
  r -= Point(1, 1);
  ExpectRect(r, 0, 1, 2, 3);
  r.Offset(0.5f, -1);
  ExpectRect(r, 0.5f, 0, 2.5f, 2);
  // ResetLeft moves the left edge alone and does not shift the rectangle, so the width grows from
  // 2 to 2.5.
  r.ResetLeft();
  ExpectRect(r, 0, 0, 2.5f, 2);

  Rectangle bottomUp(0.5f, 9.2f, 9.5f, 0.7f);
  // Rounding out may never shrink the area, so the lesser edge goes down and the greater goes up,
  // whichever of them is called top. Here top 9.2 becomes 10 and bottom 0.7 becomes 0; in the
  // top-down case below, top 0.7 becomes 0 and bottom 9.2 becomes 10.
  bottomUp.RoundOut();
  ExpectRect(bottomUp, 0, 10, 10, 0);
  Rectangle topDown(0.5f, 0.7f, 9.5f, 9.2f);
  topDown.RoundOut();
  ExpectRect(topDown, 0, 0, 10, 10);

  Rectangle shrinkUp(0, 10, 10, 0);
  // Both vertical edges move towards the middle, so the sign applied to top depends on the
  // orientation: 10 goes to 9 here, 0 goes to 1 in the top-down case.
  shrinkUp.Deflate(1);
  ExpectRect(shrinkUp, 1, 9, 9, 1);
  Rectangle shrinkDown(0, 0, 10, 10);
  shrinkDown.Deflate(1);
  ExpectRect(shrinkDown, 1, 1, 9, 9);
  // A negative amount grows the rectangle: 1 - 2 = -1 and 9 + 2 = 11.
  shrinkDown.Deflate(-2);
  ExpectRect(shrinkDown, -1, -1, 11, 11);
}

TEST(RectangleTest, ContainmentIsInclusiveInEitherOrientation) {
  const Rectangle up(0, 10, 10, 0);
  const Rectangle down(0, 0, 10, 10);
  // The same points are tried on both orientations, so a containment test that assumes top is the
  // greater edge fails on the second pass.
  for (const Rectangle& frame : {up, down}) {
    EXPECT_TRUE(frame.Contains(Point(0, 0)));
    EXPECT_TRUE(frame.Contains(Point(10, 10)));
    EXPECT_TRUE(frame.Contains(Point(5, 5)));
    EXPECT_FALSE(frame.Contains(Point(5, 10.001f)));
    EXPECT_FALSE(frame.Contains(Point(-0.001f, 5)));
    EXPECT_TRUE(frame.Contains(frame));
  }
  EXPECT_TRUE(up.Contains(Rectangle(2, 8, 8, 2)));
  EXPECT_FALSE(up.Contains(Rectangle(2, 11, 8, 2)));
  EXPECT_TRUE(down.Contains(Rectangle(2, 2, 8, 8)));
  EXPECT_FALSE(down.Contains(Rectangle(2, -1, 8, 8)));

  EXPECT_TRUE(up.Contains(Tetragon(Rectangle(1, 9, 9, 1))));
  Tetragon leaning(Rectangle(1, 9, 9, 1));
  // Vertex 2 is the right top corner. Pulling it out to x = 11 leaves the other three inside,
  // which shows that a single vertex outside is enough to refuse.
  leaning.q[2] = Point(11, 9);
  EXPECT_FALSE(up.Contains(leaning));
}

// The receiver's orientation decides that of the result. Across a gap, left moves to the lesser
// right edge and top moves onto the computed bottom. Bottom-up that is the greater of the two
// bottoms, so 0 to 10 against 20 to 30 collapses at 20; top-down it is the lesser, so the same
// spans collapse at 10.
TEST(RectangleTest, IntersectKeepsOrientationAndCollapsesGaps) {
  struct Case {
    Rectangle a, b, expected;
    // True needs an overlap with some area; edges that merely touch give false.
    bool result;
  };
  const Case cases[] = {
      // overlap, bottom-up and top-down
      {Rectangle(0, 10, 10, 0), Rectangle(5, 20, 15, 5), Rectangle(5, 10, 10, 5), true},
      {Rectangle(0, 0, 10, 10), Rectangle(5, 5, 15, 20), Rectangle(5, 5, 10, 10), true},
      // the other rectangle's orientation does not matter
      {Rectangle(0, 0, 10, 10), Rectangle(5, 20, 15, 5), Rectangle(5, 5, 10, 10), true},
      // touching along a vertical edge: zero wide at that edge
      {Rectangle(0, 10, 10, 0), Rectangle(10, 10, 20, 0), Rectangle(10, 10, 10, 0), false},
      {Rectangle(0, 0, 10, 10), Rectangle(10, 0, 20, 10), Rectangle(10, 0, 10, 10), false},
      // touching along a horizontal edge: zero high at that edge
      {Rectangle(0, 10, 10, 0), Rectangle(0, 20, 10, 10), Rectangle(0, 10, 10, 10), false},
      {Rectangle(0, 0, 10, 10), Rectangle(0, 10, 10, 20), Rectangle(0, 10, 10, 10), false},
      // a horizontal gap leaves a zero-wide rectangle at the lesser right edge
      {Rectangle(0, 10, 10, 0), Rectangle(20, 10, 30, 0), Rectangle(10, 10, 10, 0), false},
      // a vertical gap leaves a zero-high rectangle
      {Rectangle(0, 10, 10, 0), Rectangle(0, 30, 10, 20), Rectangle(0, 20, 10, 20), false},
      {Rectangle(0, 0, 10, 10), Rectangle(0, 20, 10, 30), Rectangle(0, 10, 10, 10), false},
  };
  for (const Case& c : cases) {
    // Intersect overwrites its receiver, and c.a is needed unchanged for the IntersectsWith check
    // below, which must agree with the returned value.
    Rectangle r = c.a;
    EXPECT_EQ(r.Intersect(c.b), c.result);
    EXPECT_EQ(r, c.expected) << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    EXPECT_EQ(c.a.IntersectsWith(c.b), c.result);
  }
}

// This overload takes a pointer and clears what does not overlap instead of collapsing it onto an
// edge. A null pointer clears the rectangle.
TEST(RectangleTest, IntersectWithWindowRect) {
  Rectangle absent(1, 2, 3, 4);
  absent.Intersect(nullptr);
  ExpectRect(absent, 0, 0, 0, 0);

  Rectangle overlap(0, 0, 10, 10);
  const Math::RECT inside{5, 5, 15, 15};
  overlap.Intersect(&inside);
  ExpectRect(overlap, 5, 5, 10, 10);

  Rectangle enclosing(0, 0, 10, 10);
  const Math::RECT small{2, 3, 4, 5};
  enclosing.Intersect(&small);
  ExpectRect(enclosing, 2, 3, 4, 5);

  Rectangle horizontalOnly(0, 0, 10, 10);
  const Math::RECT below{5, 20, 15, 30};
  horizontalOnly.Intersect(&below);
  // With a horizontal overlap but a vertical gap, left and right keep the common span of 5 to 10
  // and just top and bottom become 0.
  ExpectRect(horizontalOnly, 5, 0, 10, 0);

  Rectangle apart(0, 0, 10, 10);
  const Math::RECT right{10, 0, 20, 10};
  apart.Intersect(&right);
  // A horizontal miss clears the four edges, even though the vertical spans are the same. Touching
  // at x = 10 counts as a miss.
  ExpectRect(apart, 0, 0, 0, 0);
}

TEST(RectangleTest, UnionIgnoresEmptyAndMergeDropsArealess) {
  const Rectangle r(1, 9, 5, 2);
  // This one is 0.00001 wide, so it is empty by tolerance and is replaced by r; otherwise its left
  // edge of 0 and its top of 50 would stretch the result.
  Rectangle fromEmpty(0, 0, 0.00001f, 50);
  fromEmpty.Union(r);
  EXPECT_EQ(fromEmpty, r);

  Rectangle withEmpty = r;
  withEmpty.Union(Rectangle(100, 100, 100, 200));
  EXPECT_EQ(withEmpty, r);

  Rectangle grown = r;
  grown.Union(Rectangle(4, 12, 8, 5));
  ExpectRect(grown, 1, 12, 8, 2);

  Rectangle grownDown(1, 2, 5, 9);
  grownDown.Union(Rectangle(4, 5, 8, 12));
  ExpectRect(grownDown, 1, 2, 8, 12);

  Rectangle flat(0, 5, 10, 5);
  // The combined span would be 0 to 12 at a height of zero. Having no area, it is dropped to zeros
  // rather than kept as a line.
  flat.Merge(Rectangle(2, 5, 12, 5));
  ExpectRect(flat, 0, 0, 0, 0);
}

TEST(RectangleTest, ToRectRoundsAndIsTopDown) {
  EXPECT_EQ(Rectangle(0.5f, 10.4f, 99.5f, 0.6f).ToRECT(), (Math::RECT{1, 1, 100, 10}));
  EXPECT_EQ(Rectangle(0.5f, 0.6f, 99.5f, 10.4f).ToRECT(), (Math::RECT{1, 1, 100, 10}));
  EXPECT_EQ(Rectangle(-2.5f, 3, -0.4f, 1).ToRECT(), (Math::RECT{-3, 1, 0, 3}));
}

// The factor is the lesser of the width and height ratios, here 200 / 100 = 2 against 200 / 50 =
// 4. The inner rectangle is rewritten in place as 200 by 100 around the outer centre, and it takes
// the outer rectangle's orientation: both inner ones start bottom-up, but the second ends
// top-down.
TEST(RectangleTest, FitCenteredInEitherOrientation) {
  Rectangle inner(0, 50, 100, 0);
  EXPECT_EQ(Rectangle(10, 200, 210, 0).FitCentered(inner), 2.0f);
  ExpectRect(inner, 10, 150, 210, 50);

  Rectangle innerDown(0, 50, 100, 0);
  EXPECT_EQ(Rectangle(10, 0, 210, 200).FitCentered(innerDown), 2.0f);
  ExpectRect(innerDown, 10, 50, 210, 150);

  // A tall inner rectangle fills the height and is centred across.
  Rectangle tall(0, 100, 50, 0);
  EXPECT_EQ(Rectangle(0, 200, 200, 0).FitCentered(tall), 2.0f);
  ExpectRect(tall, 50, 200, 150, 0);

  // Without height there is no ratio to form, so the factor is 0 and the rectangle stays as it
  // was.
  Rectangle flat(3, 4, 5, 4);
  EXPECT_EQ(Rectangle(0, 200, 200, 0).FitCentered(flat), 0.0f);
  ExpectRect(flat, 3, 4, 5, 4);
}

TEST(RectangleTest, Bounds) {
  EXPECT_EQ(Rectangle::GetBound(std::vector<Rectangle>{}), Rectangle());
  EXPECT_EQ(Rectangle::GetBound(std::vector<Tetragon>{}), Rectangle());
  EXPECT_EQ(Rectangle::GetBound(std::vector<Rectangle>{Rectangle(0, 5, 5, 0), Rectangle(3, 8, 9, -1)}),
            Rectangle(0, 8, 9, -1));

  Tetragon t;
  t.q = {Point(3, 1), Point(-2, 4), Point(6, 9), Point(5, -3)};
  EXPECT_EQ(Rectangle::GetBound(std::vector<Tetragon>{t}), t.GetBound());
  ExpectRect(t.GetBound(), -2, 9, 6, -3);
  // A single point gives a shape from the origin to (10, 10), which extends the right and top
  // edges of the bound but not the left or bottom ones.
  Tetragon other(Point(10, 10));
  EXPECT_EQ(Rectangle::GetBound(std::vector<Tetragon>{t, other}), Rectangle(-2, 10, 10, -3));
}

TEST(RectangleTest, IntersectsWithTetragon) {
  const Rectangle frame(0, 10, 10, 0);
  Tetragon inside(Rectangle(2, 8, 8, 2));
  EXPECT_TRUE(frame.IntersectsWith(inside));  // by its vertices

  // A diamond that encloses the rectangle: no crossing, no vertex inside; found by the
  // region test of the corners.
  Tetragon diamond;
  diamond.q = {Point(5, -20), Point(-20, 5), Point(5, 30), Point(30, 5)};
  EXPECT_TRUE(frame.IntersectsWith(diamond));

  // A band across the rectangle with all vertices outside: found by edge crossings.
  Tetragon band;
  band.q = {Point(-5, 4), Point(-5, 6), Point(15, 6), Point(15, 4)};
  EXPECT_TRUE(frame.IntersectsWith(band));

  // A tetragon that reaches the rectangle's edge with one vertex counts (inclusive).
  Tetragon touching;
  touching.q = {Point(10, 5), Point(20, 8), Point(25, 5), Point(20, 2)};
  EXPECT_TRUE(frame.IntersectsWith(touching));

  Tetragon apart;
  apart.q = {Point(11, 5), Point(20, 8), Point(25, 5), Point(20, 2)};
  EXPECT_FALSE(frame.IntersectsWith(apart));

  // Near a corner of the diamond's bounding box but outside the diamond.
  Tetragon bigDiamond;
  // The frame lies wholly in the diamond's bounding box, yet its nearest corner, (10, 10), is 40 +
  // 40 = 80 from the centre counted along the axes, beyond the 50 that the diamond reaches. A test
  // of bounding boxes alone would wrongly report a hit.
  bigDiamond.q = {Point(50, 0), Point(0, 50), Point(50, 100), Point(100, 50)};
  EXPECT_FALSE(frame.IntersectsWith(bigDiamond));

  // The region test works on truncated integers: a square around the origin smaller than
  // one unit collapses to nothing, so a rectangle inside it is not found.
  Tetragon tiny(Rectangle(-0.9f, 0.9f, 0.9f, -0.9f));
  EXPECT_FALSE(Rectangle(-0.1f, 0.1f, 0.1f, -0.1f).IntersectsWith(tiny));
}

TEST(TetragonTest, ConstructorsAndAccessors) {
  const Tetragon t(Rectangle(1, 9, 5, 2));
  // The vertex order is left bottom, left top, right top, right bottom. Vertices 0 and 2 are thus
  // a diagonal, which the distance checks below rely on.
  EXPECT_EQ(t.q[0], Point(1, 2));
  EXPECT_EQ(t.q[1], Point(1, 9));
  EXPECT_EQ(t.q[2], Point(5, 9));
  EXPECT_EQ(t.q[3], Point(5, 2));
  EXPECT_EQ(t.ToRectangle(), Rectangle(1, 9, 5, 2));
  EXPECT_EQ(t.GetCenter(), Point(3, 5.5f));
  EXPECT_EQ(t.GetVertexDistance(0, 2), std::sqrt(65.0f));
  // Indices run from 0 to 3, and a bad one must throw rather than read beyond the array.
  EXPECT_THROW(t.GetVertexDistance(0, 4), std::out_of_range);

  const Tetragon sized(4, 3);
  EXPECT_EQ(sized.q[2], Point(4, 3));
  EXPECT_EQ(sized.GetVertexDistance(0, 2), 5.0f);
  Tetragon moved(Point(4, 3));
  moved.Offset(1, -1);
  EXPECT_EQ(moved.q[0], Point(1, -1));
  EXPECT_EQ(moved.q[2], Point(5, 2));
}

// Points on the outline are outside here, in contrast to Rectangle::Contains, which includes its
// edges.
TEST(TetragonTest, ContainsIsStrict) {
  Tetragon rhombus;
  rhombus.q = {Point(0, 0), Point(2, 4), Point(8, 4), Point(6, 0)};
  EXPECT_TRUE(rhombus.Contains(Point(4, 2)));
  EXPECT_FALSE(rhombus.Contains(Point(3, 0)));  // on an edge
  EXPECT_FALSE(rhombus.Contains(Point(1, 2)));  // on an edge
  for (const Point& vertex : rhombus.q) EXPECT_FALSE(rhombus.Contains(vertex));
  EXPECT_FALSE(rhombus.Contains(Point(9, 2)));
}

// The distance is to the outline and is positive inside as well: (3, 5) is 3 from the left edge.
// From (13, 14) the nearest point is the corner (10, 10).
TEST(TetragonTest, DistanceToOutline) {
  const Tetragon square(Rectangle(0, 10, 10, 0));
  EXPECT_EQ(square.GetDistanceTo(Point(3, 5)), 3.0f);
  EXPECT_EQ(square.GetDistanceTo(Point(5, 5)), 5.0f);
  EXPECT_EQ(square.GetDistanceTo(Point(13, 14)), 5.0f);
}

}  // namespace
}  // namespace rectangle_test
