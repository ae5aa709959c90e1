#include "geometry/rasterizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "base/new_shared.h"
#include "geometry/coverage_accumulator.h"
#include "geometry/coverage_buffer.h"
#include "geometry/rasterization_sink.h"
#include "geometry/rasterize_geometry.h"
#include "graphics/geometry.h"

namespace rasterizer_test {
namespace {

using Graphics::CoverageAccumulator;
using Graphics::CoverageBuffer;
using Graphics::FillRule;
using Graphics::Geometry;
using Graphics::Matrix;
using Graphics::Rect;
using P = Graphics::Point<float>;

struct CoverageRun {
  int row;
  int x0;
  int x1;
  int coverage;
  friend bool operator==(const CoverageRun& l, const CoverageRun& r) {
    return std::tie(l.row, l.x0, l.x1, l.coverage) == std::tie(r.row, r.x0, r.x1, r.coverage);
  }
};

std::ostream& operator<<(std::ostream& out, const CoverageRun& r) {
  return out << "{row " << r.row << ": " << r.x0 << ".." << r.x1 << " = " << r.coverage << "}";
}

struct Trapezoid {
  float top, leftTop, rightTop, bottom, leftBottom, rightBottom, leftRamp, rightRamp;
};

// Writes down every run of coverage and every trapezoid it receives.
class CollectingSink : public Graphics::RasterizationSink {
 public:
  explicit CollectingSink(bool acceptsTrapezoids = false) : acceptsTrapezoids_(acceptsTrapezoids) {}

  void AddCoverageRow(std::int32_t row, const std::shared_ptr<CoverageBuffer>& coverage) override {
    rows.push_back(row);
    coverage->ForEachRun([&](int x0, int x1, int c) { runs.push_back({row, x0, x1, c}); });
    if (keepBuffers) kept.push_back(coverage);
  }
  void ExpectPixels(std::int32_t firstRow, std::int32_t endRow, std::int32_t firstColumn,
                    std::int32_t endColumn) override {
    expected.push_back({firstRow, endRow, firstColumn, endColumn});
  }
  bool AcceptsTrapezoids() override {
    ++questions;
    return acceptsTrapezoids_;
  }
  void AddTrapezoid(float top, float leftTop, float rightTop, float bottom, float leftBottom, float rightBottom,
                    float leftRamp, float rightRamp) override {
    trapezoids.push_back({top, leftTop, rightTop, bottom, leftBottom, rightBottom, leftRamp, rightRamp});
  }

  int CoverageAt(int row, int column) const {
    int coverage = 0;
    for (const CoverageRun& r : runs) {
      if (r.row == row && r.x0 <= column && column < r.x1) coverage += r.coverage;
    }
    return coverage;
  }

  // Coverage per pixel (row, column), from the runs.
  std::map<std::pair<int, int>, int> Pixels() const {
    std::map<std::pair<int, int>, int> pixels;
    for (const CoverageRun& r : runs) {
      for (int x = r.x0; x < r.x1; ++x) pixels[{r.row, x}] += r.coverage;
    }
    return pixels;
  }

  std::vector<int> rows;
  std::vector<CoverageRun> runs;
  std::vector<Trapezoid> trapezoids;
  std::vector<std::shared_ptr<CoverageBuffer>> kept;
  std::vector<std::array<int, 4>> expected;  // first row, end row, first column, end column
  bool keepBuffers = false;
  int questions = 0;

 private:
  bool acceptsTrapezoids_;
};

std::shared_ptr<Geometry> Polygon(const std::vector<P>& points, FillRule::Enum rule = FillRule::NonZero) {
  auto g = Graphics::NewShared<Geometry>();
  g->SetFillRule(rule);
  g->BeginFigure(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) g->LineTo(points[i]);
  g->EndFigureClose();
  return g;
}

std::shared_ptr<Geometry> Box(float l, float t, float r, float b, FillRule::Enum rule = FillRule::NonZero) {
  return Polygon({P(l, t), P(r, t), P(r, b), P(l, b)}, rule);
}

std::shared_ptr<CollectingSink> Rasterize(const std::shared_ptr<Geometry>& geometry, const Matrix& m = Matrix(),
                                          Rect<float> clip = Rect<float>(0, 0, 64, 64), bool trapezoids = false) {
  auto sink = std::make_shared<CollectingSink>(trapezoids);
  Graphics::RasterizeGeometry(m, clip, geometry, sink);
  return sink;
}

TEST(CoverageBufferTest, SpansAddUpPerPixel) {
  CoverageBuffer buffer;
  EXPECT_TRUE(buffer.IsEmpty());
  buffer.AddSpan(3, 5);  // pixel 0: 2
  buffer.AddSpan(6, 21);  // pixel 0: 2, pixel 1: 8, pixel 2: 5
  buffer.AddSpan(16, 40);  // pixels 2 to 4: 8
  buffer.AddSpan(40, 41);  // pixel 5: 1
  buffer.AddSpan(7, 7);  // empty
  std::vector<std::tuple<int, int, int>> runs;
  buffer.ForEachRun([&](int x0, int x1, int c) { runs.emplace_back(x0, x1, c); });
  EXPECT_EQ(runs, (std::vector<std::tuple<int, int, int>>{{0, 1, 4}, {1, 2, 8}, {2, 3, 13}, {3, 5, 8}, {5, 6, 1}}));
  EXPECT_EQ(buffer.GetCoverage(-1), 0);
  EXPECT_EQ(buffer.GetCoverage(2), 13);
  EXPECT_EQ(buffer.GetCoverage(4), 8);
  EXPECT_EQ(buffer.GetCoverage(6), 0);
  // Negative columns, and spans added right to left.
  buffer.Clear();
  EXPECT_TRUE(buffer.IsEmpty());
  buffer.AddSpan(-20, -3);
  buffer.AddSpan(-40, -30);
  runs.clear();
  buffer.ForEachRun([&](int x0, int x1, int c) { runs.emplace_back(x0, x1, c); });
  EXPECT_EQ(runs,
            (std::vector<std::tuple<int, int, int>>{{-5, -4, 8}, {-4, -3, 2}, {-3, -2, 4}, {-2, -1, 8}, {-1, 0, 5}}));
}

using Runs = std::vector<std::tuple<int, int, int>>;

Runs RunsOf(const CoverageBuffer& buffer) {
  Runs runs;
  buffer.ForEachRun([&](int x0, int x1, int c) { runs.emplace_back(x0, x1, c); });
  return runs;
}

// The buffer's runs with neighbours of equal coverage joined.
Runs Joined(const Runs& runs) {
  Runs joined;
  for (const auto& [x0, x1, c] : runs) {
    if (!joined.empty() && std::get<1>(joined.back()) == x0 && std::get<2>(joined.back()) == c) {
      std::get<1>(joined.back()) = x1;
    } else {
      joined.emplace_back(x0, x1, c);
    }
  }
  return joined;
}

TEST(CoverageAccumulatorTest, SpanLayoutsGiveTheBuffersCoverage) {
  struct Span {
    int x0, x1, rows;
  };
  const std::vector<std::vector<Span>> layouts = {
      {{3, 5, 1}, {6, 21, 1}, {16, 40, 1}, {40, 41, 1}, {7, 7, 1}},  // the buffer test's row
      {{8, 16, 8}},  // one whole pixel
      {{0, 8, 1}, {8, 16, 1}},  // meeting on a pixel edge
      {{2, 3, 1}, {3, 4, 1}, {4, 5, 1}},  // within one pixel
      {{10, 90, 2}, {12, 88, 3}, {11, 89, 3}},  // nested, as the rows of a pixel row overlap
      {{-20, -3, 1}, {-40, -30, 1}},  // negative columns, right to left
      {{0, 4, 1}, {4, 12, 1}},  // runs of 4, 8 and 4 that join nowhere
      {{0, 8, 4}, {8, 16, 4}, {16, 20, 8}},  // equal neighbours: one run of 32 across three pixels
      {{100, 104, 1}, {0, 4, 1}, {50, 51, 7}},  // far apart
      {{0, 1, 1}, {511, 512, 1}, {256, 320, 3}},  // across mark words
  };
  CoverageAccumulator accumulator;
  accumulator.Reset(-8, 70);
  CoverageBuffer gathered;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    CoverageBuffer reference;
    for (const Span& span : layouts[i]) {
      reference.AddSpan(span.x0, span.x1, span.rows);
      accumulator.AddSpan(span.x0, span.x1, span.rows);
    }
    accumulator.MoveRowTo(gathered);
    EXPECT_TRUE(accumulator.IsEmpty());
    const Runs runs = RunsOf(gathered);
    EXPECT_EQ(runs, Joined(RunsOf(reference))) << "layout " << i;
    EXPECT_EQ(Joined(runs), runs) << "layout " << i << ": equal neighbours come as one run";
    for (int column = -10; column < 72; ++column) {
      EXPECT_EQ(gathered.GetCoverage(column), reference.GetCoverage(column)) << "layout " << i << " column " << column;
    }
  }
  // Emptied rows leave nothing behind, whatever the columns next time.
  accumulator.Reset(60, 200);
  accumulator.AddSpan(8 * 64, 8 * 66, 1);
  accumulator.MoveRowTo(gathered);
  EXPECT_EQ(RunsOf(gathered), (Runs{{64, 66, 8}}));
}

TEST(CoverageBufferTest, AppendedRunsJoinAndReplace) {
  CoverageBuffer buffer;
  buffer.AppendRun(2, 10);
  buffer.AppendRun(3, 10);  // joins
  buffer.AppendRun(5, 0);
  buffer.AppendRun(5, 20);  // replaces
  buffer.AppendRun(6, 0);
  buffer.AppendRun(6, 20);  // replaced by the run before's coverage: joins it
  buffer.AppendRun(8, 0);
  EXPECT_EQ(RunsOf(buffer), (Runs{{2, 5, 10}, {5, 8, 20}}));
  EXPECT_EQ(buffer.GetCoverage(7), 20);
  EXPECT_EQ(buffer.GetCoverage(8), 0);
  buffer.Clear();
  buffer.AppendRun(-4, 0);
  EXPECT_TRUE(buffer.IsEmpty());
}

TEST(RasterizerTest, UnitSquaresGiveExactCounts) {
  EXPECT_EQ(Rasterize(Box(0, 0, 1, 1))->runs, (std::vector<CoverageRun>{{0, 0, 1, 64}}));
  EXPECT_EQ(Rasterize(Box(0.25f, 0, 0.75f, 1))->runs, (std::vector<CoverageRun>{{0, 0, 1, 32}}));
  EXPECT_EQ(Rasterize(Box(1, 2, 3, 3))->runs, (std::vector<CoverageRun>{{2, 1, 3, 64}}));
  // Neighbours of equal coverage come as one run.
  EXPECT_EQ(Rasterize(Box(0.5f, 0.5f, 1.5f, 1.5f))->runs, (std::vector<CoverageRun>{{0, 0, 2, 16}, {1, 0, 2, 16}}));
  // Under a transform.
  EXPECT_EQ(Rasterize(Box(0, 0, 1, 1), Matrix(2, 0, 0, 1, 3, 1))->runs, (std::vector<CoverageRun>{{1, 3, 5, 64}}));
}

TEST(RasterizerTest, SampleCentresOnEdges) {
  // The samples of a pixel sit at 1/16, 3/16, ... 15/16: on a left or top edge they are inside,
  // on a right or bottom edge outside.
  const float e = 1.0f / 16.0f;
  EXPECT_EQ(Rasterize(Box(e, 0, 1, 1))->runs, (std::vector<CoverageRun>{{0, 0, 1, 64}}));
  EXPECT_EQ(Rasterize(Box(0, 0, 1 - e, 1))->runs, (std::vector<CoverageRun>{{0, 0, 1, 56}}));
  EXPECT_EQ(Rasterize(Box(0, e, 1, 1))->runs, (std::vector<CoverageRun>{{0, 0, 1, 64}}));
  EXPECT_EQ(Rasterize(Box(0, 0, 1, 1 - e))->runs, (std::vector<CoverageRun>{{0, 0, 1, 56}}));
}

TEST(RasterizerTest, FillRules) {
  const auto twice = [](bool reversed, FillRule::Enum rule) {
    auto g = Graphics::NewShared<Geometry>();
    g->SetFillRule(rule);
    g->Rectangle({0, 0, 2, 1});
    if (reversed) {
      g->BeginFigure(P(0, 0));
      g->LineTo(P(0, 1));
      g->LineTo(P(2, 1));
      g->LineTo(P(2, 0));
      g->EndFigureClose();
    } else {
      g->Rectangle({0, 0, 2, 1});
    }
    return g;
  };
  EXPECT_EQ(Rasterize(twice(false, FillRule::NonZero))->runs, (std::vector<CoverageRun>{{0, 0, 2, 64}}));
  EXPECT_TRUE(Rasterize(twice(false, FillRule::EvenOdd))->runs.empty());
  EXPECT_TRUE(Rasterize(twice(true, FillRule::NonZero))->runs.empty());
  EXPECT_TRUE(Rasterize(twice(true, FillRule::EvenOdd))->runs.empty());
}

TEST(RasterizerTest, NothingToCover) {
  auto sink = Rasterize(Graphics::NewShared<Geometry>());
  EXPECT_TRUE(sink->rows.empty());
  // A sliver between two sample rows, a horizontal line and a point.
  auto thin = Graphics::NewShared<Geometry>();
  thin->Rectangle({0, 0.2f, 10, 0.24f});
  thin->BeginFigure(P(0, 5));
  thin->LineTo(P(10, 5));
  thin->EndFigure();
  thin->BeginFigure(P(3, 3));
  thin->EndFigure();
  EXPECT_TRUE(Rasterize(thin)->rows.empty());
  // Wholly outside the clip rows.
  EXPECT_TRUE(Rasterize(Box(0, 70, 10, 80))->rows.empty());
}

// The coverage of every pixel by brute force: each sample tested against every side with the same
// inclusion rules, in exact integer arithmetic (the vertices lie on the 1/16-pixel grid). The
// clip rows are rounded outward to whole sample rows: the one just above the top counts.
std::map<std::pair<int, int>, int> Reference(const std::vector<std::vector<P>>& figures, FillRule::Enum rule,
                                             int size) {
  std::map<std::pair<int, int>, int> pixels;
  for (int k = -1; k < 8 * size; ++k) {
    for (int j = -8; j < 8 * size + 8; ++j) {
      int winding = 0;
      for (const auto& figure : figures) {
        for (std::size_t i = 0; i < figure.size(); ++i) {
          std::int64_t x0 = Graphics::Rasterizer::ToFixed(figure[i].x);
          std::int64_t y0 = Graphics::Rasterizer::ToFixed(figure[i].y);
          std::int64_t x1 = Graphics::Rasterizer::ToFixed(figure[(i + 1) % figure.size()].x);
          std::int64_t y1 = Graphics::Rasterizer::ToFixed(figure[(i + 1) % figure.size()].y);
          int direction = 1;
          if (y1 < y0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
            direction = -1;
          }
          const std::int64_t y = 16 * k, x = 16 * j;
          if (!(y0 <= y && y < y1)) continue;
          // Crossing X = x0 + (y - y0) (x1 - x0) / (y1 - y0) at or left of the sample.
          if ((x0 - x) * (y1 - y0) + (y - y0) * (x1 - x0) <= 0) winding += direction;
        }
      }
      const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding % 2) != 0;
      if (inside) pixels[{k >> 3, j >> 3}] += 1;
    }
  }
  return pixels;
}

TEST(RasterizerTest, RandomPolygonsMatchSampleBySample) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> coordinate(-16, 16 * 16 + 16);
  for (int round = 0; round < 40; ++round) {
    std::vector<std::vector<P>> figures(1 + round % 3);
    auto g = Graphics::NewShared<Geometry>();
    const FillRule::Enum rule = round % 2 ? FillRule::EvenOdd : FillRule::NonZero;
    g->SetFillRule(rule);
    for (auto& figure : figures) {
      const int count = 3 + static_cast<int>(random() % 6);
      for (int i = 0; i < count; ++i) figure.push_back(P(coordinate(random) / 16.0f, coordinate(random) / 16.0f));
      g->BeginFigure(figure[0]);
      for (int i = 1; i < count; ++i) g->LineTo(figure[static_cast<std::size_t>(i)]);
      g->EndFigureClose();
    }
    auto sink = Rasterize(g, Matrix(), Rect<float>(0, 0, 16, 16));
    auto pixels = sink->Pixels();
    std::erase_if(pixels, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(pixels, Reference(figures, rule, 16)) << "round " << round;
    for (std::size_t i = 1; i < sink->rows.size(); ++i) EXPECT_LT(sink->rows[i - 1], sink->rows[i]);
  }
}

TEST(RasterizerTest, VerticalSidesMatchSampleBySample) {
  // Rows between vertical sides are counted together: outlines of boxes (a stroked rectangle),
  // staircases and boxes with a slanted side, their corners anywhere on the sixteenth-pixel grid,
  // sides starting and ending inside pixel rows.
  // Corners within the columns the reference counts, strokes and slants included.
  std::mt19937 random(99);
  std::uniform_int_distribution<int> coordinate(16 * 3, 16 * 13);
  for (int round = 0; round < 60; ++round) {
    const FillRule::Enum rule = round % 2 ? FillRule::EvenOdd : FillRule::NonZero;
    std::vector<std::vector<P>> figures;
    const auto at = [&] { return coordinate(random) / 16.0f; };
    switch (round % 3) {
      case 0: {
        float l = at(), r = at(), t = at(), b = at();
        if (l > r) std::swap(l, r);
        if (t > b) std::swap(t, b);
        const float w = 0.5f + static_cast<float>(random() % 40) / 16.0f;
        figures.push_back({P(l - w, t - w), P(r + w, t - w), P(r + w, b + w), P(l - w, b + w)});
        // The inner side of a stroke runs the other way round.
        figures.push_back({P(l + w, t + w), P(l + w, b - w), P(r - w, b - w), P(r - w, t + w)});
        break;
      }
      case 1: {
        std::vector<P> stairs;
        float x = at(), y = at();
        stairs.push_back(P(x, y));
        for (int i = 0; i < 5; ++i) {
          x = at();
          stairs.push_back(P(x, y));
          y = at();
          stairs.push_back(P(x, y));
        }
        figures.push_back(stairs);
        break;
      }
      default: {
        const float l = at(), t = at(), r = at(), b = at();
        figures.push_back({P(l, t), P(r, t), P(r + at() / 8.0f, b), P(l, b)});
        figures.push_back({P(at(), at()), P(at(), at()), P(at(), at())});
        break;
      }
    }
    auto g = Graphics::NewShared<Geometry>();
    g->SetFillRule(rule);
    for (const auto& figure : figures) {
      g->BeginFigure(figure[0]);
      for (std::size_t i = 1; i < figure.size(); ++i) g->LineTo(figure[i]);
      g->EndFigureClose();
    }
    auto sink = Rasterize(g, Matrix(), Rect<float>(0, 0, 16, 16));
    auto pixels = sink->Pixels();
    std::erase_if(pixels, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(pixels, Reference(figures, rule, 16)) << "round " << round;
    for (std::size_t i = 1; i < sink->rows.size(); ++i) EXPECT_LT(sink->rows[i - 1], sink->rows[i]);
  }
}

TEST(RasterizerTest, CurvesAreFlattened) {
  auto circle = Graphics::NewShared<Geometry>();
  circle->Ellipse({0, 0, 20, 20});
  int total = 0;
  for (const auto& [pixel, coverage] : Rasterize(circle)->Pixels()) total += coverage;
  // The chords lie inside the circle, by up to the flattening tolerance.
  EXPECT_NEAR(total / 64.0, 3.14159265 * 100, 8.0);
}

TEST(RasterizerTest, BuffersAreReusedUnlessTheSinkKeepsThem) {
  auto sink = std::make_shared<CollectingSink>();
  sink->keepBuffers = true;
  Graphics::RasterizeGeometry(Matrix(), Rect<float>(0, 0, 8, 8), Box(0, 0, 4, 3), sink);
  ASSERT_EQ(sink->kept.size(), 3u);
  EXPECT_NE(sink->kept[0], sink->kept[1]);
  for (const auto& buffer : sink->kept) EXPECT_EQ(buffer->GetCoverage(2), 64) << "a kept row stays intact";
}

TEST(RasterizerTest, APoolGivesEveryPassWhatAFreshOneGives) {
  // Wide enough to go past the accumulator, page-sized, tiny and outlined shapes, in turns, through
  // one pool; each must come out as it does alone. Every run lies in the pixels announced.
  auto ring = Graphics::NewShared<Geometry>();
  ring->Ellipse({2, 2, 60, 60});
  ring->Ellipse({6, 6, 56, 56});
  const std::vector<std::shared_ptr<Geometry>> shapes = {
      Box(-1e6f, 1.3f, 1e6f, 2.6f),
      Polygon({P(0.2f, 0.1f), P(63.7f, 5), P(40, 63.9f)}),
      Polygon({P(10.3f, 10.1f), P(12.9f, 11.4f), P(11, 13.2f)}),
      ring,
      Box(-80000, 20.5f, 80000, 21),
      Polygon({P(30.1f, 30.7f), P(30.4f, 31.1f), P(29.8f, 31.3f)}),
      Polygon({P(-3, 40), P(70, 41.5f), P(-3, 43)}, FillRule::EvenOdd),
  };
  const auto pool = Graphics::NewShared<Graphics::RasterizerPool>();
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      auto shared = std::make_shared<CollectingSink>();
      Graphics::RasterizeGeometry(Matrix(), Rect<float>(0, 0, 64, 64), shapes[i], shared, pool);
      EXPECT_EQ(shared->runs, Rasterize(shapes[i])->runs) << "shape " << i;
      ASSERT_EQ(shared->expected.size(), 1u);
      const auto& [top, bottom, left, right] = shared->expected[0];
      for (const CoverageRun& r : shared->runs) {
        EXPECT_TRUE(r.row >= top && r.row < bottom && r.x0 >= left && r.x1 <= right) << "shape " << i << " " << r;
      }
    }
  }
}

TEST(RasterizerTest, SnappingIgnoresTheRoundingMode) {
  const float values[] = {0.0f,  1.0f,       0.5625f,      std::nextafter(0.5625f, 0.0f),
                          -3.7f, 12345.678f, 262143.0f,    -262143.0f,
                          1e9f,  -1e9f,      std::nanf("")};
  std::vector<std::int32_t> expected;
  for (float v : values) expected.push_back(Graphics::Rasterizer::ToFixed(v));
  EXPECT_EQ(expected[0], -8);
  EXPECT_EQ(expected[1], 120);
  EXPECT_EQ(expected[2], 64);
  EXPECT_EQ(expected[3], 56);
  const auto reference = Rasterize(Box(0.3f, 0.7f, 5.55f, 3.91f))->runs;
  const int previous = std::fegetround();
  for (int mode : {FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    std::vector<std::int32_t> actual;
    volatile float v;
    for (float value : values) {
      v = value;
      actual.push_back(Graphics::Rasterizer::ToFixed(v));
    }
    const auto runs = Rasterize(Box(0.3f, 0.7f, 5.55f, 3.91f))->runs;
    std::fesetround(previous);
    EXPECT_EQ(actual, expected) << mode;
    EXPECT_EQ(runs, reference) << mode;
  }
}

TEST(RasterizerTest, HugeCoordinatesAreCutToTheFixedPointRange) {
  // A triangle reaching 300000 pixels out covers the whole clip area.
  auto triangle = Polygon({P(-1, -1), P(300000, -1), P(-1, 300000)});
  auto covered = Rasterize(triangle, Matrix(), Rect<float>(0, 0, 4, 4));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(covered->CoverageAt(y, x), 64) << x << "," << y;
  }
  // A long edge keeps its slope: clamping its far end instead would tilt it into row 2.
  auto wedge = Polygon({P(-600000, 0), P(200000, 4), P(-600000, 4)});
  auto cut = Rasterize(wedge, Matrix(), Rect<float>(0, 0, 4, 4));
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(cut->CoverageAt(2, x), 0) << x;
    EXPECT_EQ(cut->CoverageAt(3, x), 64) << x;
  }
  // A band across the whole range keeps its full length inside the limits.
  auto band = Box(-1e9f, 1, 1e9f, 2);
  EXPECT_EQ(Rasterize(band, Matrix(), Rect<float>(0, 0, 4, 4))->runs,
            (std::vector<CoverageRun>{{1, -262143, 262143, 64}}));
  // Tall and placed by the transform: rows stay those of the clip rectangle, rounded outward to
  // whole sample rows (the sample row just above the top belongs to pixel row -1).
  auto tall = Box(0, -4e5f, 2, 4e5f);
  EXPECT_EQ(Rasterize(tall, Matrix(1, 0, 0, 1, 1, 0), Rect<float>(0, 0, 4, 2))->runs,
            (std::vector<CoverageRun>{{-1, 1, 3, 8}, {0, 1, 3, 64}, {1, 1, 3, 64}}));
  // Shapes near the limit on the inside are left as they are.
  EXPECT_EQ(Rasterize(Box(262140, 0, 262142, 1), Matrix(), Rect<float>(262138, 0, 262143, 1))->runs,
            (std::vector<CoverageRun>{{0, 262140, 262142, 64}}));
  EXPECT_EQ(Rasterize(Box(-262142, 0, -262140, 1), Matrix(), Rect<float>(-262143, 0, 0, 1))->runs,
            (std::vector<CoverageRun>{{0, -262142, -262140, 64}}));
}

// Area per pixel row: from coverage runs (samples / 64) and from trapezoids (exact integral).
std::map<int, double> RowAreas(const CollectingSink& sink) {
  std::map<int, double> areas;
  for (const CoverageRun& r : sink.runs) areas[r.row] += (r.x1 - r.x0) * r.coverage / 64.0;
  for (const Trapezoid& t : sink.trapezoids) {
    for (int row = static_cast<int>(t.top); row < static_cast<int>(t.bottom); ++row) {
      const auto width = [&](double y) {
        const double f = (y - t.top) / (t.bottom - t.top);
        return (t.rightTop + f * (t.rightBottom - t.rightTop)) - (t.leftTop + f * (t.leftBottom - t.leftTop));
      };
      areas[row] += 0.5 * (width(row) + width(row + 1));
    }
  }
  return areas;
}

TEST(RasterizerTest, TrapezoidsCoverWhatTheRowsWould) {
  const auto shapes = {
      Polygon({P(10, 10), P(200, 20.5f), P(190, 180), P(5.25f, 170)}),
      Polygon({P(0, 0), P(60, 0), P(60, 60), P(0, 60), P(0, 0), P(20, 20), P(20, 40), P(40, 40), P(40, 20), P(20, 20)},
              FillRule::EvenOdd),
      Polygon({P(3, 1), P(120, 90), P(3, 180)}),
  };
  for (const auto& shape : shapes) {
    auto rows = Rasterize(shape, Matrix(), Rect<float>(0, 0, 256, 256), false);
    auto bands = Rasterize(shape, Matrix(), Rect<float>(0, 0, 256, 256), true);
    EXPECT_EQ(rows->questions, 1);
    EXPECT_EQ(bands->questions, 1);
    EXPECT_TRUE(rows->trapezoids.empty());
    ASSERT_FALSE(bands->trapezoids.empty());
    for (const Trapezoid& t : bands->trapezoids) {
      EXPECT_EQ(t.top, std::floor(t.top));
      EXPECT_EQ(t.bottom, std::floor(t.bottom));
      EXPECT_LT(t.leftTop, t.rightTop);
      EXPECT_LT(t.leftBottom, t.rightBottom);
      EXPECT_GE(t.leftRamp, 0.5f);
      // No pixel row is covered twice.
      for (int row : bands->rows) EXPECT_FALSE(row >= t.top && row < t.bottom) << row;
    }
    // Row by row the areas agree within half a sample column at each of the row's edges.
    const auto expected = RowAreas(*rows);
    const auto actual = RowAreas(*bands);
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [row, area] : expected) EXPECT_NEAR(actual.at(row), area, 4 * 0.5 / 8) << row;
  }
}

TEST(RasterizerTest, NoTrapezoidsForShapesNarrowerThanTheirRamps) {
  // Narrower than its anti-aliasing ramps: sent as rows even to a sink that takes trapezoids.
  auto thin = Polygon({P(10, 0), P(11, 0), P(10.5f, 100)});
  auto rows = Rasterize(thin, Matrix(), Rect<float>(0, 0, 128, 128), false);
  auto bands = Rasterize(thin, Matrix(), Rect<float>(0, 0, 128, 128), true);
  EXPECT_TRUE(bands->trapezoids.empty());
  EXPECT_EQ(bands->runs, rows->runs);
  // Under the nonzero rule, a square drawn twice in the same direction fills, but its edges do
  // not pair off: rows, no trapezoids.
  auto twice = Graphics::NewShared<Geometry>();
  twice->Rectangle({0, 0, 40, 40});
  twice->Rectangle({0, 0, 40, 40});
  auto doubled = Rasterize(twice, Matrix(), Rect<float>(0, 0, 64, 64), true);
  EXPECT_TRUE(doubled->trapezoids.empty());
  EXPECT_EQ(doubled->runs.size(), 40u);
}

}  // namespace
}  // namespace rasterizer_test
