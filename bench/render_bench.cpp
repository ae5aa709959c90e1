// Pixel throughput of the software render target: megapixels per second of solid fills, gradient
// fills, bitmap drawing, a layer composite and glyph fills, each thread drawing into its own bitmap.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/solid_brush.h"
#include "graphics/startup.h"

namespace {

using namespace Graphics;

constexpr int kSize = 512;

std::shared_ptr<Bitmap> NewTarget() {
  auto bitmap = std::shared_ptr<Bitmap>(new Bitmap(Size<int>(kSize, kSize), PixelFormat::PARGB32, 96.0f, 96.0f));
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  return bitmap;
}

// Draws one pass per iteration and reports the pixels it covered.
template <typename Draw>
void Measure(benchmark::State& state, Draw&& draw) {
  auto bitmap = NewTarget();
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  for (auto _ : state) {
    target.BeginPaint();
    draw(target);
    target.EndPaint();
  }
  state.counters["MP/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSize * kSize / 1e6, benchmark::Counter::kIsRate);
}

const Rect<float> kAll(0.0f, 0.0f, static_cast<float>(kSize), static_cast<float>(kSize));

void BM_SolidFill(benchmark::State& state) {
  auto brush = std::shared_ptr<SolidBrush>(new SolidBrush(0xC0408020u));
  Measure(state, [&](RenderTarget& target) { target.FillRectangle(kAll, brush); });
}

void BM_GradientFill(benchmark::State& state) {
  auto gradient = std::shared_ptr<LinearGradient>(
      new LinearGradient(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(0.0f, 0.0f), Point<float>(kSize, kSize)));
  auto brush = std::shared_ptr<GradientBrush>(new GradientBrush(gradient));
  Measure(state, [&](RenderTarget& target) { target.FillRectangle(kAll, brush); });
}

void BM_BitmapDraw(benchmark::State& state) {
  auto source = std::shared_ptr<Bitmap>(new Bitmap(Size<int>(256, 256), PixelFormat::PARGB32, 96.0f, 96.0f));
  source->ColorFill(nullptr, 0xFF336699u);
  Measure(state, [&](RenderTarget& target) {
    target.SetInterpolationMode(InterpolationMode::Linear);
    target.ScaleTransform(2.0f, 2.0f);
    target.DrawBitmap(source, 1.0f);
  });
}

void BM_LayerComposite(benchmark::State& state) {
  auto brush = std::shared_ptr<SolidBrush>(new SolidBrush(0xFF408020u));
  Measure(state, [&](RenderTarget& target) {
    target.BeginLayer(LayerParameters{kAll, 0.5f, true, false});
    target.FillRectangle(kAll, brush);
    target.EndLayer();
  });
}

// A page's worth of 12-pixel glyphs at quarter-pixel positions, the glyph's coverage taken from the
// mask cache (argument 1; 2 also inside a clip with soft edges, as pages often set one) or
// rasterised for every fill (argument 0); reports glyphs per second.
void BM_GlyphFills(benchmark::State& state) {
  auto glyph = std::shared_ptr<Geometry>(new Geometry());
  glyph->BeginFigure(Point<float>(0.05f, 0.0f));
  glyph->LineTo(Point<float>(0.25f, 0.0f));
  glyph->LineTo(Point<float>(0.45f, 0.7f));
  glyph->LineTo(Point<float>(0.3f, 0.7f));
  glyph->EndFigureClose();
  glyph->Ellipse(Rect<float>(0.4f, 0.1f, 0.9f, 0.5f));
  glyph->SetFillRule(FillRule::NonZero);
  if (state.range(0) != 0) glyph->SetStableId(Geometry::NewStableId());
  auto brush = std::shared_ptr<SolidBrush>(new SolidBrush(0xFF000000u));
  constexpr int kLines = 40, kPerLine = 70;
  auto clip = std::shared_ptr<Geometry>(new Geometry());
  clip->Rectangle(Rect<float>(2.5f, 3.3f, kSize - 2.7f, kSize - 4.1f));
  Measure(state, [&](RenderTarget& target) {
    if (state.range(0) == 2) target.ClipGeometry(clip, CombineMode::Intersect);
    for (int line = 0; line < kLines; ++line) {
      for (int i = 0; i < kPerLine; ++i) {
        target.SetTransform(Matrix(12, 0, 0, -12, 4 + i * 7.25f, 20.0f + line * 12));
        target.FillGeometry(glyph, brush);
      }
    }
  });
  state.counters["glyphs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kLines * kPerLine, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_GlyphFills)->Arg(0)->Arg(1)->Arg(2)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_SolidFill)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_GradientFill)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_BitmapDraw)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_LayerComposite)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The start-up records whether the processor offers SSE2, which the normal composite uses.
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, false}, nullptr);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Graphics::Shutdown();
  return 0;
}
