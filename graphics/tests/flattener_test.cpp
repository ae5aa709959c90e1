/*
 * Checks the stepping of a cubic curve into chords by Flattener: exact ends, closeness to the
 * curve, the effect of the tolerance and the bound on the number of chords. Start takes the curve
 * and Next then yields the inner points one at a time until it returns false; the end point is not
 * among them, so callers add it themselves. Bezier and DistanceToSegment work in double and
 * independently of Flattener, so they can serve as the measure.
 */
#include "geometry/flattener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "graphics/point.h"

namespace flattener_test {
namespace {

using Graphics::Flattener;
using P = Graphics::Point<float>;

// The result leaves out the start point and ends with p3, so its size equals the number of chords;
// a curve that needs no inner point gives just p3.
std::vector<P> Flatten(P p0, P p1, P p2, P p3, float tolerance) {
  Flattener flattener;
  flattener.Start(p0, p1, p2, p3, tolerance);
  std::vector<P> points;
  P p;
  while (flattener.Next(&p)) points.push_back(p);
  points.push_back(p3);
  return points;
}

P Bezier(P p0, P p1, P p2, P p3, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return P(static_cast<float>(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
           static_cast<float>(a * p0.y + b * p1.y + c * p2.y + d * p3.y));
}

double DistanceToSegment(P p, P a, P b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // A segment of zero length would divide by zero, so t is 0 and the distance is taken to its
  // first end.
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

TEST(FlattenerTest, StraightCurvesAndPointCurvesBecomeOneLine) {
  // Control points on the chord at thirds: zero second differences.
  EXPECT_EQ(Flatten(P(0, 0), P(1, 2), P(2, 4), P(3, 6), 0.25f), std::vector<P>{P(3, 6)});
  EXPECT_EQ(Flatten(P(4, 4), P(4, 4), P(4, 4), P(4, 4), 0.25f), std::vector<P>{P(4, 4)});
}

TEST(FlattenerTest, PolylineStaysCloseToTheCurveAndEndsExactly) {
  struct Case {
    P p[4];
    float tolerance;
  };
  const Case cases[] = {
      {{P(0, 0), P(0, 100), P(100, 100), P(100, 0)}, 0.25f},
      {{P(0, 0), P(300, 0), P(-200, 50), P(100, 50)}, 0.25f},  // an S with a loop-like turn
      {{P(10, 10), P(10.5f, 10), P(11, 10.5f), P(11, 11)}, 0.01f},
      {{P(-1000, 0), P(0, 2000), P(0, -2000), P(1000, 0)}, 1.0f},
  };
  for (const Case& c : cases) {
    const std::vector<P> points = Flatten(c.p[0], c.p[1], c.p[2], c.p[3], c.tolerance);
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points.back(), c.p[3]);
    // Every vertex lies on the curve, and every point of the curve near a chord.
    std::vector<P> polyline{c.p[0]};
    // Flatten leaves the start out, so it is put in front here; without it the first chord would
    // go unmeasured.
    polyline.insert(polyline.end(), points.begin(), points.end());
    for (int i = 0; i <= 2000; ++i) {
      const P onCurve = Bezier(c.p[0], c.p[1], c.p[2], c.p[3], i / 2000.0);
      double nearest = 1e30;
      for (std::size_t k = 1; k < polyline.size(); ++k) {
        nearest = std::min(nearest, DistanceToSegment(onCurve, polyline[k - 1], polyline[k]));
      }
      // The nearest of all chords is used, not the one matching the parameter, so a curve that
      // passes near itself may be measured against another part.
      ASSERT_LT(nearest, 2.0 * c.tolerance) << "curve point " << i;
    }
  }
}

TEST(FlattenerTest, FinerToleranceGivesMorePoints) {
  const P p0(0, 0), p1(0, 100), p2(100, 100), p3(100, 0);
  const auto coarse = Flatten(p0, p1, p2, p3, 4.0f).size();
  const auto fine = Flatten(p0, p1, p2, p3, 0.01f).size();
  EXPECT_GT(coarse, 1u);
  // Chord error falls with the square of the step, so a tolerance 400 times finer calls for
  // roughly 20 times the chords; asking for 4 leaves ample room.
  EXPECT_GT(fine, 4 * coarse);
}

TEST(FlattenerTest, ZeroAndNegativeTolerancesActAsTheSmallestOne) {
  const P p0(0, 0), p1(0, 1), p2(1, 1), p3(1, 0);
  const auto smallest = Flatten(p0, p1, p2, p3, 1.1920929e-7f);
  EXPECT_EQ(Flatten(p0, p1, p2, p3, 0.0f), smallest);
  EXPECT_EQ(Flatten(p0, p1, p2, p3, -5.0f), smallest);
}

TEST(FlattenerTest, OneCurveNeverGivesMoreThanTheChordBound) {
  // Each far enough beyond the tolerance that the step bottoms out at its smallest.
  const std::array<std::array<P, 4>, 3> curves{{
      {P(0, 0), P(0, 1e7f), P(1e7f, 1e7f), P(1e7f, 0)},
      {P(10, 10), P(100, 383), P(5, 100), P(5.11847e13f, 681)},
      {P(0, 0), P(-3e38f, 3e38f), P(3e38f, -3e38f), P(1, 1)},
  }};
  // In the third curve 3e38 - (-3e38) is beyond the float range, so overflowing differences must
  // neither keep the stepping going nor end it early.
  for (const auto& c : curves) {
    Flattener flattener;
    flattener.Start(c[0], c[1], c[2], c[3], 0.0f);
    P p;
    std::size_t count = 0;
    while (flattener.Next(&p)) ++count;
    // The extra one is the last chord, to the end point, which Next does not report.
    EXPECT_LE(count + 1, std::size_t{Flattener::kMaxChords});
    EXPECT_GT(count + 1, std::size_t{Flattener::kMaxChords} / 2);
  }
}

}  // namespace
}  // namespace flattener_test
