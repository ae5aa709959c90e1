/*
 * Checks vectors, lines and the two ways to intersect them with small figures worked out by hand.
 * Vectors keep a start and an end point, and some operations preserve the start while others move
 * it to the origin. IntersectLines works on Line objects and reports through a flag and an output
 * point, whereas IntersectSegments takes four points and returns a kind together with a point.
 */
#include <numbers>

#include <gtest/gtest.h>

#include "common/math/line.h"
#include "common/math/segment_intersection.h"
#include "common/math/vector.h"

namespace vector_line_test {
namespace {

using Math::Line;
using Math::Point;
using Math::SegmentIntersection;
using Math::Vector;

TEST(VectorTest, LengthDirectionAndNormalizing) {
  const Vector v(Point(1, 1), Point(4, 5));
  EXPECT_EQ(v.GetLength(), 5.0f);
  EXPECT_EQ(v.GetDirection(), Point(3, 4));
  const Vector unit = v.GetNormalized();
  EXPECT_EQ(unit.start, Point(0, 0));
  // Normalizing also moves the start to the origin: the direction (3, 4) over its length 5 gives
  // the end (0.6, 0.8).
  EXPECT_EQ(unit.end, Point(0.6f, 0.8f));

  // A vector without length cannot be divided by it, so it becomes zero at the origin instead of
  // NaN.
  Vector zero(Point(2, 2), Point(2, 2));
  zero.Normalize();
  EXPECT_EQ(zero.start, Point(0, 0));
  EXPECT_EQ(zero.end, Point(0, 0));

  EXPECT_EQ(Vector(3, 4).end, Point(3, 4));
  EXPECT_EQ(Vector(3, 4).start, Point(0, 0));
}

// The result is the other vector's angle minus this one's, so it is signed and may exceed half a
// turn.
TEST(VectorTest, AnglesAreNotReduced) {
  const float quarter = static_cast<float>(std::numbers::pi / 2);
  EXPECT_EQ(Vector(1, 0).GetAngleTo(Vector(0, 1)), quarter);
  EXPECT_EQ(Vector(0, 1).GetAngleTo(Vector(1, 0)), -quarter);
  // From just below the negative x axis to just above it: almost a full turn.
  EXPECT_GT(Vector(-1, -0.001f).GetAngleTo(Vector(-1, 0.001f)), 6.28f);
}

TEST(VectorTest, ScaleKeepsStartAndNegateMirrors) {
  Vector v(Point(1, 1), Point(2, 3));
  // Scaling acts on the offset from the start: (1, 2) doubled is (2, 4), which puts the end at (3,
  // 5). GetScaled returns a new vector and leaves v alone for the negation below.
  v.Scale(2);
  EXPECT_EQ(v.start, Point(1, 1));
  EXPECT_EQ(v.end, Point(3, 5));
  const Vector half = v.GetScaled(0.5f);
  EXPECT_EQ(half.end, Point(2, 3));
  const Vector mirrored = -v;
  EXPECT_EQ(mirrored.start, Point(-1, -1));
  EXPECT_EQ(mirrored.end, Point(-3, -5));
}

TEST(LineTest, Kinds) {
  struct Case {
    Point p1, p2;
    int kind;
    // For a horizontal or sloped line these are slope and y intercept: (1, 3) to (3, 2) gives -0.5
    // and 3.5. A vertical line has no slope, so first holds its x, and a single point leaves both
    // at 0.
    float first, second;
  };
  const Case cases[] = {
      {{0, 5}, {10, 5}, Line::kHorizontal, 0, 5},   {{3, 0}, {3, 9}, Line::kVertical, 3, 0},
      {{0, 0}, {2, 4}, Line::kSloped, 2, 0},        {{1, 1}, {1, 1}, Line::kSinglePoint, 0, 0},
      {{1, 3}, {3, 2}, Line::kSloped, -0.5f, 3.5f},
  };
  for (const Case& c : cases) {
    const Line line(c.p1, c.p2);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.first, c.first);
    EXPECT_EQ(line.second, c.second);
  }
  const Line box(Point(4, -1), Point(-2, 7));
  EXPECT_EQ(box.minX, -2.0f);
  EXPECT_EQ(box.minY, -1.0f);
  EXPECT_EQ(box.maxX, 4.0f);
  EXPECT_EQ(box.maxY, 7.0f);
}

TEST(LineTest, ContainsWithinToleranceAndBox) {
  const Line sloped(Point(0, 0), Point(2, 4));
  EXPECT_TRUE(sloped.Contains(Point(1, 2)));
  // The tolerance on y lies between 0.0009 and 0.0011, but the bounding box is held exactly, as
  // the vertical case at 9.0001 shows.
  EXPECT_TRUE(sloped.Contains(Point(1, 2.0009f)));
  EXPECT_FALSE(sloped.Contains(Point(1, 2.0011f)));
  EXPECT_FALSE(sloped.Contains(Point(3, 6)));  // on the line, outside the box
  const Line vertical(Point(3, 0), Point(3, 9));
  EXPECT_TRUE(vertical.Contains(Point(3, 9)));
  EXPECT_FALSE(vertical.Contains(Point(3, 9.0001f)));
  const Line single(Point(1, 1), Point(1, 1));
  EXPECT_TRUE(single.Contains(Point(1, 1)));
  EXPECT_FALSE(single.Contains(Point(1, 0)));
}

TEST(LineTest, IntersectLines) {
  Point p;
  EXPECT_TRUE(Math::IntersectLines(Line({0, 0}, {10, 10}), Line({0, 10}, {10, 0}), p));
  EXPECT_EQ(p, Point(5, 5));

  Point outside;
  // The lines cross at (5, 5), past the end of the first at (4, 4). The answer is false, yet the
  // point is still written.
  EXPECT_FALSE(Math::IntersectLines(Line({0, 0}, {4, 4}), Line({0, 10}, {10, 0}), outside));
  EXPECT_EQ(outside, Point(5, 5));

  // Parallel lines and a line that is a single point leave the output alone, so a caller cannot
  // rely on it after false.
  Point untouched(-1, -1);
  EXPECT_FALSE(Math::IntersectLines(Line({0, 0}, {10, 0}), Line({0, 5}, {10, 5}), untouched));
  EXPECT_FALSE(Math::IntersectLines(Line({0, 0}, {0, 10}), Line({5, 0}, {5, 10}), untouched));
  EXPECT_FALSE(Math::IntersectLines(Line({1, 1}, {1, 1}), Line({0, 0}, {10, 10}), untouched));
  EXPECT_FALSE(Math::IntersectLines(Line({0, 0}, {10, 10}), Line({0, 1}, {10, 11}), untouched));
  EXPECT_EQ(untouched, Point(-1, -1));

  Point cross;
  EXPECT_TRUE(Math::IntersectLines(Line({3, 0}, {3, 9}), Line({0, 5}, {10, 5}), cross));
  EXPECT_EQ(cross, Point(3, 5));
  EXPECT_TRUE(Math::IntersectLines(Line({0, 5}, {10, 5}), Line({3, 0}, {3, 9}), cross));
  EXPECT_EQ(cross, Point(3, 5));
}

// The point is where the extended lines meet, so it is filled even for kOutside, as with (20, 0).
// Parallel and collinear pairs leave it at the origin, and kCollinear does not tell overlapping
// segments from separate ones. An end that lies in the middle of the other segment still counts as
// kAtEndPoint.
TEST(SegmentIntersectionTest, Kinds) {
  struct Case {
    Point a, b, c, d;
    int kind;
    Point point;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, SegmentIntersection::kParallel, {0, 0}},
      {{0, 0}, {10, 0}, {20, 0}, {30, 0}, SegmentIntersection::kCollinear, {0, 0}},
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, SegmentIntersection::kCollinear, {0, 0}},
      {{0, 0}, {10, 0}, {10, 0}, {10, 5}, SegmentIntersection::kAtEndPoint, {10, 0}},
      {{0, 0}, {10, 0}, {5, 0}, {5, 5}, SegmentIntersection::kAtEndPoint, {5, 0}},
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}, SegmentIntersection::kCrossing, {5, 0}},
      {{0, 0}, {10, 0}, {20, -5}, {20, 5}, SegmentIntersection::kOutside, {20, 0}},
      {{0, 0}, {10, 0}, {5, 1}, {5, 5}, SegmentIntersection::kOutside, {5, 0}},
  };
  for (const Case& c : cases) {
    const SegmentIntersection result = Math::IntersectSegments(c.a, c.b, c.c, c.d);
    EXPECT_EQ(result.kind, c.kind) << c.c.x << "," << c.c.y;
    EXPECT_EQ(result.point, c.point) << c.c.x << "," << c.c.y;
  }
}

}  // namespace
}  // namespace vector_line_test
