#include <gtest/gtest.h>

#include <memory>

#include "base/new_shared.h"
#include "geometry/hit_test_proxy.h"
#include "graphics/geometry.h"

namespace hit_test_test {
namespace {

using Graphics::FillRule;
using Graphics::Geometry;
using Graphics::Point;
using Graphics::Rect;
using P = Point<float>;

std::shared_ptr<Geometry> Square(float l, float t, float r, float b, bool clockwise = true) {
  auto g = Graphics::NewShared<Geometry>();
  g->BeginFigure(P(l, t));
  if (clockwise) {
    g->LineTo(P(r, t));
    g->LineTo(P(r, b));
    g->LineTo(P(l, b));
  } else {
    g->LineTo(P(l, b));
    g->LineTo(P(r, b));
    g->LineTo(P(r, t));
  }
  g->EndFigureClose();
  return g;
}

TEST(HitTestTest, OnlyTheEdgeLeftOfThePointCounts) {
  auto square = Square(0, 0, 10, 10);
  auto proxy = std::make_shared<Graphics::HitTestProxy>(P(5, 5));
  square->SendToSink(proxy);
  EXPECT_EQ(proxy->GetCrossingCount(), -1);
  for (FillRule::Enum rule : {FillRule::NonZero, FillRule::EvenOdd}) {
    square->SetFillRule(rule);
    EXPECT_TRUE(square->HitTest(P(5, 5))) << rule;
  }
  EXPECT_FALSE(square->HitTest(P(15, 5)));
  EXPECT_FALSE(square->HitTest(P(5, -0.5f)));
}

TEST(HitTestTest, CoincidingFiguresDependOnTheFillRuleAndDirection) {
  auto same = Square(0, 0, 10, 10);
  Square(0, 0, 10, 10)->SendToSink(same);
  auto opposite = Square(0, 0, 10, 10);
  Square(0, 0, 10, 10, false)->SendToSink(opposite);

  EXPECT_TRUE(same->HitTest(P(5, 5)));
  EXPECT_FALSE(opposite->HitTest(P(5, 5)));
  same->SetFillRule(FillRule::EvenOdd);
  EXPECT_FALSE(same->HitTest(P(5, 5)));

  // A hole cut by even-odd nesting.
  auto ring = Square(0, 0, 10, 10);
  Square(3, 3, 7, 7)->SendToSink(ring);
  ring->SetFillRule(FillRule::EvenOdd);
  EXPECT_FALSE(ring->HitTest(P(5, 5)));
  EXPECT_TRUE(ring->HitTest(P(1, 5)));
  ring->SetFillRule(FillRule::NonZero);
  EXPECT_TRUE(ring->HitTest(P(5, 5)));
}

TEST(HitTestTest, AFigureEndedOpenCountsAsClosed) {
  auto g = Graphics::NewShared<Geometry>();
  g->BeginFigure(P(0, 0));
  g->LineTo(P(10, 0));
  g->LineTo(P(10, 10));
  g->LineTo(P(0, 10));
  g->EndFigure();
  EXPECT_TRUE(g->HitTest(P(5, 5)));
}

TEST(HitTestTest, CurvesAreJudgedByTheCurveNotItsControlPolygon) {
  // A half-disc bulging to the right: the chord x = 0 from (0, 0) to (0, 10), and a curve whose
  // control polygon reaches x = 10 while the curve itself reaches only x = 7.5.
  auto g = Graphics::NewShared<Geometry>();
  g->BeginFigure(P(0, 0));
  g->CurveTo(P(10, 0), P(10, 10), P(0, 10));
  g->EndFigureClose();
  EXPECT_TRUE(g->HitTest(P(7, 5)));
  EXPECT_FALSE(g->HitTest(P(8.5f, 5)));  // inside the control polygon, outside the curve
  EXPECT_FALSE(g->HitTest(P(9, 1)));
  EXPECT_TRUE(g->HitTest(P(2, 1)));
}

TEST(HitTestTest, EmptyGeometriesAndUnknownFillRulesHitNothing) {
  EXPECT_FALSE(Graphics::NewShared<Geometry>()->HitTest(P(0, 0)));
  auto square = Square(0, 0, 10, 10);
  square->SetFillRule(static_cast<FillRule::Enum>(7));
  EXPECT_FALSE(square->HitTest(P(5, 5)));
}

TEST(HitTestTest, PointsOnTheBoxEdgeAreTestedNotRejected) {
  auto square = Square(0, 0, 10, 10);
  // Inside the inclusive box, so the crossing count decides: the left edge point has x not left
  // of the ray's start, the right edge point sees the left edge.
  EXPECT_FALSE(square->HitTest(P(0, 5)));
  EXPECT_TRUE(square->HitTest(P(10, 5)));
}

}  // namespace
}  // namespace hit_test_test
