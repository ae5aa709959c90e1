#include "geometry/boolean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/new_shared.h"
#include "graphics/geometry.h"
#include "polygon_recorder.h"

namespace boolean_test {
namespace {

using Graphics::CombineMode;
using Graphics::FillRule;
using Graphics::Geometry;
using Graphics::Matrix;
using GraphicsTest::Polygon;
using GraphicsTest::PolygonRecorder;
using GraphicsTest::SignedArea;
using GraphicsTest::Winding;
using P = Graphics::Point<float>;
using Figures = std::vector<std::vector<P>>;

std::shared_ptr<Geometry> Make(const Figures& figures, FillRule::Enum rule = FillRule::NonZero) {
  auto g = Graphics::NewShared<Geometry>();
  g->SetFillRule(rule);
  for (const auto& figure : figures) {
    g->BeginFigure(figure[0]);
    for (std::size_t i = 1; i < figure.size(); ++i) g->LineTo(figure[i]);
    g->EndFigureClose();
  }
  return g;
}

std::vector<P> Square(float l, float t, float r, float b) { return {P(l, t), P(r, t), P(r, b), P(l, b)}; }

// Runs the sweep on two operands as Geometry::Combine does when their bounds overlap (apart, the
// geometry sends them on without a sweep).
std::shared_ptr<PolygonRecorder> Combine(const std::shared_ptr<Geometry>& a, const std::shared_ptr<Geometry>& b,
                                         CombineMode::Enum mode, float tolerance = 0.25f) {
  auto target = std::make_shared<PolygonRecorder>();
  auto combination = Graphics::NewShared<Graphics::Boolean>(tolerance, mode, target);
  combination->BeginGeometry();
  a->SendToSink(combination);
  combination->EndGeometry();
  combination->BeginGeometry();
  b->SendToSink(combination);
  combination->EndGeometry();
  return target;
}

// Polygons as text, each started at its smallest vertex, in sorted order: equal sets of contours
// with equal orientations compare equal.
std::vector<std::string> Normalized(const std::vector<Polygon>& polygons) {
  std::vector<std::string> texts;
  for (Polygon polygon : polygons) {
    auto& p = polygon.points;
    const auto smallest =
        std::min_element(p.begin(), p.end(), [](const P& l, const P& r) { return l.x != r.x ? l.x < r.x : l.y < r.y; });
    std::rotate(p.begin(), smallest, p.end());
    texts.push_back(Text(polygon));
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

std::vector<std::string> Normalized(const Figures& figures) {
  std::vector<Polygon> polygons;
  for (const auto& f : figures) polygons.push_back({f, true});
  return Normalized(polygons);
}

TEST(BooleanTest, ExactProductsBeyond128Bits) {
  using Graphics::BooleanExact::CompareProducts;
  using Graphics::BooleanExact::Int128;
  const Int128 big = Int128{1} << 100;
  EXPECT_EQ(CompareProducts(big, Int128{1} << 60, Int128{1} << 80, Int128{1} << 80), 0);
  EXPECT_EQ(CompareProducts(big + 1, Int128{1} << 60, Int128{1} << 80, Int128{1} << 80), 1);
  EXPECT_EQ(CompareProducts(big, (Int128{1} << 60) - 1, Int128{1} << 80, Int128{1} << 80), -1);
  EXPECT_EQ(CompareProducts(-big, Int128{1} << 60, -(Int128{1} << 80), Int128{1} << 80), 0);
  EXPECT_EQ(CompareProducts(-big, Int128{1} << 60, Int128{1} << 80, -(Int128{1} << 80) + 1), -1);
  EXPECT_EQ(CompareProducts(big, 0, -big, big), 1);
  EXPECT_EQ(CompareProducts(3, 4, 2, 6), 0);
  // m^2 against (m - 1)(m + 1) = m^2 - 1: products of 192 bits that differ in the last one.
  const Int128 m = (Int128{1} << 96) - 1;
  EXPECT_EQ(CompareProducts(m, m, m - 1, m + 1), 1);
}

TEST(BooleanTest, GeometryCombineUsesTheSweep) {
  auto a = Make({Square(0, 0, 10, 10)});
  auto b = Make({Square(0, 0, 10, 10)});
  auto target = std::make_shared<PolygonRecorder>();
  a->Combine(b, Matrix(1, 0, 0, 1, 5, 5), CombineMode::Union, 0.25f, target);
  EXPECT_EQ(Normalized(target->polygons),
            Normalized(Figures{{P(0, 0), P(10, 0), P(10, 5), P(15, 5), P(15, 15), P(5, 15), P(5, 10), P(0, 10)}}));
}

TEST(BooleanTest, TwoOverlappingSquaresInEveryMode) {
  auto a = Make({Square(0, 0, 10, 10)});
  auto b = Make({Square(5, 5, 15, 15)});
  const std::vector<P> aMinusB = {P(0, 0), P(10, 0), P(10, 5), P(5, 5), P(5, 10), P(0, 10)};
  const std::vector<P> bMinusA = {P(10, 5), P(15, 5), P(15, 15), P(5, 15), P(5, 10), P(10, 10)};
  struct Case {
    CombineMode::Enum mode;
    Figures expected;
  };
  const Case cases[] = {
      {CombineMode::Intersect, {Square(5, 5, 10, 10)}},
      {CombineMode::Union, {{P(0, 0), P(10, 0), P(10, 5), P(15, 5), P(15, 15), P(5, 15), P(5, 10), P(0, 10)}}},
      {CombineMode::Xor, {aMinusB, bMinusA}},
      {CombineMode::Exclude, {aMinusB}},
      {CombineMode::ReverseExclude, {bMinusA}},
  };
  for (const Case& c : cases) {
    auto result = Combine(a, b, c.mode);
    EXPECT_EQ(result->fillRules, 0);
    for (const Polygon& polygon : result->polygons) {
      EXPECT_TRUE(polygon.closed);
      EXPECT_GT(SignedArea(polygon), 0) << "outer contours run with positive area";
    }
    EXPECT_EQ(Normalized(result->polygons), Normalized(c.expected)) << c.mode;
  }
}

TEST(BooleanTest, HolesRunTheOtherWay) {
  auto frame = Combine(Make({Square(0, 0, 10, 10)}), Make({Square(3, 3, 7, 7)}), CombineMode::Exclude);
  ASSERT_EQ(frame->polygons.size(), 2u);
  EXPECT_EQ(Normalized(frame->polygons),
            Normalized(Figures{Square(0, 0, 10, 10), {P(3, 3), P(3, 7), P(7, 7), P(7, 3)}}));
  EXPECT_DOUBLE_EQ(SignedArea(frame->polygons), 84.0);
}

TEST(BooleanTest, VerticesSnapDownToTheGrid) {
  // With a cell of 0.5, (1.2, 3.9) lies in the cell whose corner is (1.0, 3.5).
  auto target = std::make_shared<PolygonRecorder>();
  Graphics::Boolean combination(0.5f, CombineMode::Union, target);
  combination.BeginGeometry();
  combination.BeginFigure(P(1.2f, 3.9f));
  combination.LineTo(P(10.2f, 3.9f));
  combination.LineTo(P(1.2f, 12.7f));
  combination.EndFigure();
  combination.EndGeometry();
  combination.BeginGeometry();
  combination.EndGeometry();
  ASSERT_EQ(target->polygons.size(), 1u);
  EXPECT_EQ(Normalized(target->polygons), Normalized(Figures{{P(1, 3.5f), P(10, 3.5f), P(1, 12.5f)}}));
  // Nothing more after the second input.
  combination.EndGeometry();
  EXPECT_EQ(target->polygons.size(), 1u);
  // Coordinates that are multiples of the cell stay where they are, also for cells that single
  // precision does not hold exactly.
  EXPECT_EQ(
      Normalized(Combine(Make({Square(1, 1, 2, 3)}), Make({Square(1, 1, 2, 3)}), CombineMode::Union, 0.1f)->polygons),
      Normalized(Figures{Square(1, 1, 2, 3)}));
}

TEST(BooleanTest, EachInputKeepsItsFillRule) {
  // One input, two overlapping loops in the same direction, intersected with a box that covers
  // both: under even-odd the part covered twice is left out, under nonzero it stays.
  const Figures loops = {Square(0, 0, 6, 6), Square(3, 3, 9, 9)};
  auto box = Make({Square(-1, -1, 10, 10)});
  auto evenOdd = Combine(Make(loops, FillRule::EvenOdd), box, CombineMode::Intersect);
  auto nonZero = Combine(Make(loops, FillRule::NonZero), box, CombineMode::Intersect);
  EXPECT_EQ(Winding(evenOdd->polygons, 4.5, 4.5), 0);
  EXPECT_EQ(Winding(evenOdd->polygons, 1, 1), 1);
  EXPECT_EQ(Winding(nonZero->polygons, 4.5, 4.5), 1);
  EXPECT_DOUBLE_EQ(SignedArea(evenOdd->polygons), 54.0);
  EXPECT_DOUBLE_EQ(SignedArea(nonZero->polygons), 63.0);
  // Either way round.
  auto swapped = Combine(box, Make(loops, FillRule::EvenOdd), CombineMode::Intersect);
  EXPECT_EQ(Normalized(swapped->polygons), Normalized(evenOdd->polygons));
}

TEST(BooleanTest, DifferencesAreMirrorImages) {
  auto a = Make({{P(0, 0), P(8, 1), P(3, 7)}});
  auto b = Make({{P(2, -1), P(9, 5), P(1, 4)}});
  EXPECT_EQ(Normalized(Combine(a, b, CombineMode::Exclude)->polygons),
            Normalized(Combine(b, a, CombineMode::ReverseExclude)->polygons));
  EXPECT_EQ(Normalized(Combine(a, b, CombineMode::ReverseExclude)->polygons),
            Normalized(Combine(b, a, CombineMode::Exclude)->polygons));
}

TEST(BooleanTest, SharedEdgesAndTouchingCorners) {
  // Side by side along a common edge: one rectangle.
  auto left = Make({Square(0, 0, 4, 4)});
  EXPECT_EQ(Normalized(Combine(left, Make({Square(4, 0, 8, 4)}), CombineMode::Union)->polygons),
            Normalized(Figures{Square(0, 0, 8, 4)}));
  // Overlapping along part of an edge.
  EXPECT_EQ(Normalized(Combine(left, Make({Square(4, 2, 8, 6)}), CombineMode::Union)->polygons),
            Normalized(Figures{{P(0, 0), P(4, 0), P(4, 2), P(8, 2), P(8, 6), P(4, 6), P(4, 4), P(0, 4)}}));
  // Corner to corner: two contours that meet at one vertex.
  auto corner = Combine(left, Make({Square(4, 4, 8, 8)}), CombineMode::Union);
  EXPECT_EQ(Normalized(corner->polygons), Normalized(Figures{Square(0, 0, 4, 4), Square(4, 4, 8, 8)}));
  EXPECT_TRUE(Combine(left, Make({Square(4, 4, 8, 8)}), CombineMode::Intersect)->polygons.empty());
  // The same square twice.
  EXPECT_EQ(Normalized(Combine(left, left, CombineMode::Intersect)->polygons), Normalized(Figures{Square(0, 0, 4, 4)}));
  EXPECT_TRUE(Combine(left, left, CombineMode::Xor)->polygons.empty());
}

// The membership of a point in a combination of two inputs.
bool Expected(CombineMode::Enum mode, bool a, bool b) {
  switch (mode) {
    case CombineMode::Intersect: return a && b;
    case CombineMode::Union: return a || b;
    case CombineMode::Xor: return a != b;
    case CombineMode::Exclude: return a && !b;
    case CombineMode::ReverseExclude: return b && !a;
  }
  return false;
}

bool Inside(const Figures& figures, FillRule::Enum rule, double x, double y) {
  std::vector<Polygon> polygons;
  for (const auto& f : figures) polygons.push_back({f, true});
  const int w = Winding(polygons, x, y);
  return rule == FillRule::EvenOdd ? (w % 2) != 0 : w != 0;
}

double DistanceToEdges(const Figures& figures, double x, double y) {
  double best = 1e30;
  for (const auto& f : figures) {
    for (std::size_t i = 0; i < f.size(); ++i) {
      const double ax = f[i].x, ay = f[i].y, bx = f[(i + 1) % f.size()].x, by = f[(i + 1) % f.size()].y;
      const double dx = bx - ax, dy = by - ay;
      const double length = dx * dx + dy * dy;
      double t = length > 0 ? ((x - ax) * dx + (y - ay) * dy) / length : 0;
      t = std::clamp(t, 0.0, 1.0);
      best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
  }
  return best;
}

std::string Describe(const Figures (&operands)[2], const FillRule::Enum (&rules)[2]) {
  std::string text;
  for (int k = 0; k < 2; ++k) {
    text += "operand " + std::to_string(k) + " rule " + std::to_string(rules[k]) + ":";
    for (const auto& figure : operands[k]) text += " [" + Text(Polygon{figure, true}) + "]";
    text += "\n";
  }
  return text;
}

// Random operands of a few figures each; `coordinate` makes the vertices.
template <typename Coordinate>
void CheckRandomCombinations(std::mt19937& random, Coordinate coordinate, float tolerance, int rounds, double lo,
                             double hi, int maxVertices = 7) {
  std::uniform_real_distribution<double> sample(lo, hi);
  const CombineMode::Enum modes[] = {CombineMode::Intersect, CombineMode::Union, CombineMode::Xor, CombineMode::Exclude,
                                     CombineMode::ReverseExclude};
  for (int round = 0; round < rounds; ++round) {
    Figures operands[2];
    FillRule::Enum rules[2];
    std::shared_ptr<Geometry> geometries[2];
    for (int k = 0; k < 2; ++k) {
      const int figures = 1 + static_cast<int>(random() % 2);
      for (int f = 0; f < figures; ++f) {
        std::vector<P> figure;
        const int count = 3 + static_cast<int>(random() % static_cast<unsigned>(maxVertices - 2));
        for (int i = 0; i < count; ++i) figure.push_back(P(coordinate(random), coordinate(random)));
        operands[k].push_back(figure);
      }
      rules[k] = random() % 2 ? FillRule::EvenOdd : FillRule::NonZero;
      geometries[k] = Make(operands[k], rules[k]);
    }
    std::vector<Polygon> results[5];
    for (int m = 0; m < 5; ++m) {
      results[m] = Combine(geometries[0], geometries[1], modes[m], tolerance)->polygons;
      for (const Polygon& polygon : results[m]) ASSERT_TRUE(polygon.closed);
    }
    // Membership of points away from every input edge.
    for (int s = 0; s < 200; ++s) {
      const double x = sample(random), y = sample(random);
      const double margin = 1e-4 * (hi - lo);
      if (std::min(DistanceToEdges(operands[0], x, y), DistanceToEdges(operands[1], x, y)) < margin) continue;
      const bool a = Inside(operands[0], rules[0], x, y);
      const bool b = Inside(operands[1], rules[1], x, y);
      for (int m = 0; m < 5; ++m) {
        const int w = Winding(results[m], x, y);
        ASSERT_TRUE(w == 0 || w == 1) << "round " << round << " mode " << m << " winding " << w << "\n"
                                      << Describe(operands, rules);
        ASSERT_EQ(w == 1, Expected(modes[m], a, b))
            << "round " << round << " mode " << m << " at " << x << "," << y << "\n"
            << Describe(operands, rules);
      }
    }
    // Areas: |A u B| + |A n B| = |A| + |B|, and the symmetric difference and the differences add up.
    const auto area = [](const std::vector<Polygon>& polygons) { return SignedArea(polygons); };
    const double areaA = area(Combine(geometries[0], geometries[0], CombineMode::Union, tolerance)->polygons);
    const double areaB = area(Combine(geometries[1], geometries[1], CombineMode::Union, tolerance)->polygons);
    const double intersection = area(results[0]), both = area(results[1]);
    const double epsilon = 1e-5 * (1 + areaA + areaB);
    EXPECT_NEAR(both + intersection, areaA + areaB, epsilon) << "round " << round;
    EXPECT_NEAR(area(results[2]), both - intersection, epsilon) << "round " << round;
    EXPECT_NEAR(area(results[3]) + area(results[4]), area(results[2]), epsilon) << "round " << round;
    EXPECT_NEAR(area(results[3]) + intersection, areaA, epsilon) << "round " << round;
  }
}

TEST(BooleanTest, RandomPolygonsWithSharedVerticesAndOverlaps) {
  // Vertices on a coarse grid: shared vertices, collinear overlaps and self-intersections abound.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> grid(0, 6);
  CheckRandomCombinations(
      random, [&](std::mt19937& r) { return static_cast<float>(grid(r)); }, 0.25f, 300, -0.5, 6.5);
}

TEST(BooleanTest, RandomPolygonsInGeneralPosition) {
  // Vertices already on the grid of 1/1024, so snapping keeps them; crossings fall anywhere.
  std::mt19937 random(77);
  std::uniform_int_distribution<int> grid(0, 64 * 1024);
  CheckRandomCombinations(
      random, [&](std::mt19937& r) { return static_cast<float>(grid(r)) / 1024.0f; }, 1.0f / 1024.0f, 150, -1, 65);
}

TEST(BooleanTest, RandomPolygonsAtTheEdgeOfTheGrid) {
  // Coordinates up to 2^29 cells, where products of crossings need more than 128 bits.
  std::mt19937 random(4096);
  std::uniform_int_distribution<int> grid(-(1 << 29), 1 << 29);
  CheckRandomCombinations(
      random, [&](std::mt19937& r) { return static_cast<float>(grid(r)); }, 1.0f, 60, -5.4e8, 5.4e8, 12);
}

TEST(BooleanTest, OddInputTerminates) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  auto odd = Make({{P(nan, 0), P(inf, 5), P(-inf, -inf), P(3, nan)}, {P(1e30f, 1e30f), P(-1e30f, 0), P(0, 1)}});
  auto box = Make({Square(0, 0, 10, 10)});
  for (float tolerance : {0.25f, 0.0f, -1.0f, nan, inf, 1e-30f}) {
    for (auto mode : {CombineMode::Intersect, CombineMode::Union, CombineMode::Xor}) {
      auto result = Combine(odd, box, mode, tolerance);
      for (const Polygon& polygon : result->polygons) EXPECT_TRUE(polygon.closed);
    }
  }
  // A tolerance that is not a positive number counts as the smallest cell.
  EXPECT_EQ(Normalized(Combine(box, box, CombineMode::Union, 0.0f)->polygons),
            Normalized(Figures{Square(0, 0, 10, 10)}));
}

TEST(BooleanTest, CurvesAreFlattenedToTheCell) {
  auto circle = Graphics::NewShared<Geometry>();
  circle->Ellipse({0, 0, 20, 20});
  auto half = Make({Square(10, -5, 30, 25)});
  auto result = Combine(circle, half, CombineMode::Intersect, 0.01f);
  EXPECT_EQ(result->curves, 0);
  EXPECT_NEAR(SignedArea(result->polygons), 3.14159265 * 100 / 2, 0.5);
}

}  // namespace
}  // namespace boolean_test
