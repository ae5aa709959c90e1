// Throughput of scan conversion: filled pixels per second for one large polygon and for a page of
// small glyph-like shapes, into a sink that reads every run of every row as a compositor would.
// Beside it, the union of two banded integer regions, in bands per second.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "base/new_shared.h"
#include "geometry/rasterization_sink.h"
#include "geometry/rasterize_geometry.h"
#include "graphics/geometry.h"
#include "graphics/region.h"

namespace {

using Graphics::Geometry;
using P = Graphics::Point<float>;

// Counts the pixels with any coverage and sums the coverage, as a compositor walks the runs.
class CountingSink : public Graphics::RasterizationSink {
 public:
  void AddCoverageRow(std::int32_t, const std::shared_ptr<Graphics::CoverageBuffer>& coverage) override {
    coverage->ForEachRun([this](std::int32_t x0, std::int32_t x1, std::int32_t c) {
      pixels += x1 - x0;
      sum += static_cast<std::int64_t>(c) * (x1 - x0);
    });
  }
  bool AcceptsTrapezoids() override { return false; }
  void AddTrapezoid(float, float, float, float, float, float, float, float) override {}

  std::int64_t pixels = 0;
  std::int64_t sum = 0;
};

// Fills the geometry again and again, as a back end does, with one pool for all passes.
void Run(benchmark::State& state, const std::shared_ptr<Geometry>& geometry, const Graphics::Rect<float>& clip) {
  std::int64_t pixels = 0;
  const auto pool = Graphics::NewShared<Graphics::RasterizerPool>();
  for (auto _ : state) {
    auto sink = std::make_shared<CountingSink>();
    Graphics::RasterizeGeometry(Graphics::Matrix(), clip, geometry, sink, pool);
    benchmark::DoNotOptimize(sink->sum);
    pixels += sink->pixels;
  }
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

// A 64-gon of radius 1000 pixels, slightly rotated so no edge is axis-aligned.
void LargePolygon(benchmark::State& state) {
  auto polygon = Graphics::NewShared<Geometry>();
  const int sides = 64;
  for (int i = 0; i < sides; ++i) {
    const double a = 0.01 + 2 * 3.14159265358979 * i / sides;
    const P p(static_cast<float>(1024 + 1000 * std::cos(a)), static_cast<float>(1024 + 1000 * std::sin(a)));
    if (i == 0) {
      polygon->BeginFigure(p);
    } else {
      polygon->LineTo(p);
    }
  }
  polygon->EndFigureClose();
  Run(state, polygon, {0, 0, 2048, 2048});
}
BENCHMARK(LargePolygon)->Unit(benchmark::kMillisecond);

// An A4 page at 300 dpi with 70 lines of 90 glyph-like shapes about 20 x 28 pixels each: rings
// ("o"), stems with a curved foot and rounded bars, all with curves, in one path.
std::shared_ptr<Geometry> GlyphPage() {
  auto page = Graphics::NewShared<Geometry>();
  for (int line = 0; line < 70; ++line) {
    for (int column = 0; column < 90; ++column) {
      const float x = 60.0f + 26.0f * static_cast<float>(column) + 0.37f * static_cast<float>(line % 3);
      const float y = 80.0f + 48.0f * static_cast<float>(line);
      switch ((line * 90 + column) % 3) {
        case 0: {
          page->Ellipse({x, y + 8, x + 20, y + 36});
          // The counter, the other way round.
          page->BeginFigure(P(x + 10, y + 12));
          page->CurveTo(P(x + 15, y + 12), P(x + 16, y + 18), P(x + 16, y + 22));
          page->CurveTo(P(x + 16, y + 26), P(x + 15, y + 32), P(x + 10, y + 32));
          page->CurveTo(P(x + 5, y + 32), P(x + 4, y + 26), P(x + 4, y + 22));
          page->CurveTo(P(x + 4, y + 18), P(x + 5, y + 12), P(x + 10, y + 12));
          page->EndFigureClose();
          break;
        }
        case 1: {
          page->BeginFigure(P(x + 6, y));
          page->LineTo(P(x + 10.5f, y));
          page->LineTo(P(x + 10.5f, y + 30));
          page->CurveTo(P(x + 10.5f, y + 33), P(x + 14, y + 33), P(x + 18, y + 32));
          page->LineTo(P(x + 18, y + 36));
          page->CurveTo(P(x + 12, y + 37), P(x + 6, y + 36), P(x + 6, y + 30));
          page->EndFigureClose();
          break;
        }
        default: page->RoundRectangle({x + 1, y + 14, x + 19, y + 30}, 3, 3); break;
      }
    }
  }
  return page;
}

void GlyphPageInOnePath(benchmark::State& state) { Run(state, GlyphPage(), {0, 0, 2480, 3508}); }
BENCHMARK(GlyphPageInOnePath)->Unit(benchmark::kMillisecond);

// Many small paths, each filled on its own as a page of scattered marks draws them: 10,000
// triangles up to 19 pixels across (argument 0), or the outlines of their 0.6-pixel strokes
// (argument 1). What it shows is the fixed cost of a pass rather than that of a pixel.
void SmallPaths(benchmark::State& state) {
  std::mt19937 random(2);
  std::uniform_real_distribution<float> place(40, 1200);
  std::uniform_real_distribution<float> offset(-19, 19);
  std::vector<std::shared_ptr<Geometry>> paths;
  for (int i = 0; i < 10000; ++i) {
    const P a(place(random), place(random));
    auto triangle = Graphics::NewShared<Geometry>();
    triangle->BeginFigure(a);
    triangle->LineTo(P(a.x + offset(random), a.y + offset(random)));
    triangle->LineTo(P(a.x + offset(random), a.y + offset(random)));
    triangle->EndFigureClose();
    if (state.range(0) == 0) {
      paths.push_back(triangle);
      continue;
    }
    auto outline = Graphics::NewShared<Geometry>();
    triangle->Widen(0.625f, Graphics::StrokeParameters{}, 0.1f, outline);
    paths.push_back(outline);
  }
  std::int64_t count = 0;
  const auto pool = Graphics::NewShared<Graphics::RasterizerPool>();
  for (auto _ : state) {
    auto sink = std::make_shared<CountingSink>();
    for (const auto& path : paths)
      Graphics::RasterizeGeometry(Graphics::Matrix(), {0, 0, 1275, 1275}, path, sink, pool);
    benchmark::DoNotOptimize(sink->sum);
    count += static_cast<std::int64_t>(paths.size());
  }
  state.counters["paths/s"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate);
}
BENCHMARK(SmallPaths)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Two regions of `bands` bands of two intervals each, their band edges interleaved, so that the
// union cuts every band of each at the middle of the other's.
Graphics::Region Bands(int bands, int firstRow, int shift) {
  Graphics::RectList<int> rects;
  for (int i = 0; i < bands; ++i) {
    const int top = firstRow + 2 * i;
    const int wobble = i % 2;
    rects.Add({shift + wobble, top, shift + 10, top + 2});
    rects.Add({shift + 20, top, shift + 30 + wobble, top + 2});
  }
  return Graphics::Region(rects);
}

void RegionUnion(benchmark::State& state) {
  const auto perRegion = static_cast<int>(state.range(0));
  const Graphics::Region a = Bands(perRegion, 0, 0);
  const Graphics::Region b = Bands(perRegion, 1, 5);
  std::int64_t bands = 0;
  for (auto _ : state) {
    const Graphics::Region sum = Graphics::Region::Combine(a, b, Graphics::CombineMode::Union);
    benchmark::DoNotOptimize(sum.GetBound());
    bands += 2 * perRegion;
  }
  state.counters["bands/s"] = benchmark::Counter(static_cast<double>(bands), benchmark::Counter::kIsRate);
}
// 10,000 bands each; twice as many shows that the time grows linearly.
BENCHMARK(RegionUnion)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
