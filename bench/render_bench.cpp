// Pixel throughput of the software render target: megapixels per second of solid fills, gradient
// fills, bitmap drawing, a layer composite and glyph fills, each thread drawing into its own bitmap.
// The BM_HardwareTarget rows draw the same passes through bitmap targets in Hardware mode (the
// bitmap's upload, the drawing and the read-back each pass), all threads sharing the one device.
// The BM_Hardware rows fill the gradient and bitmap on the device directly (one draw into a render
// texture and its read-back per pass). Hardware rows are skipped where no hardware device starts.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <memory>
#include <mutex>

#include "base/new_shared.h"
#include "gles/d3d9_color_source.h"
#include "gles/d3d9_device.h"
#include "gles/d3d9_draw_state.h"
#include "gles/d3d9_render_texture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/solid_brush.h"
#include "graphics/startup.h"
#include "startup/runtime_state.h"

namespace {

using namespace Graphics;

constexpr int kSize = 512;

std::shared_ptr<Bitmap> NewTarget() {
  auto bitmap = std::shared_ptr<Bitmap>(new Bitmap(Size<int>(kSize, kSize), PixelFormat::PARGB32, 96.0f, 96.0f));
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  return bitmap;
}

bool HasDevice() {
  D3D9Environment* environment = GetD3D9Environment();
  return environment && environment->GetDevice();
}

// Draws one pass per iteration and reports the pixels it covered.
template <typename Draw>
void Measure(benchmark::State& state, Draw&& draw, RuntimeMode::Enum mode = RuntimeMode::Software) {
  if (mode == RuntimeMode::Hardware && !HasDevice()) {
    state.SkipWithError("no hardware device here");
    return;
  }
  auto bitmap = NewTarget();
  BitmapRenderTarget target(bitmap, mode);
  for (auto _ : state) {
    target.BeginPaint();
    draw(target);
    target.EndPaint();
  }
  state.counters["MP/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSize * kSize / 1e6, benchmark::Counter::kIsRate);
}

const Rect<float> kAll(0.0f, 0.0f, static_cast<float>(kSize), static_cast<float>(kSize));

void SolidFill(benchmark::State& state, RuntimeMode::Enum mode) {
  auto brush = std::shared_ptr<SolidBrush>(new SolidBrush(0xC0408020u));
  Measure(
      state, [&](RenderTarget& target) { target.FillRectangle(kAll, brush); }, mode);
}

void GradientFill(benchmark::State& state, RuntimeMode::Enum mode) {
  auto gradient = std::shared_ptr<LinearGradient>(
      new LinearGradient(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(0.0f, 0.0f), Point<float>(kSize, kSize)));
  auto brush = std::shared_ptr<GradientBrush>(new GradientBrush(gradient));
  Measure(
      state, [&](RenderTarget& target) { target.FillRectangle(kAll, brush); }, mode);
}

void BitmapDraw(benchmark::State& state, RuntimeMode::Enum mode) {
  auto source = std::shared_ptr<Bitmap>(new Bitmap(Size<int>(256, 256), PixelFormat::PARGB32, 96.0f, 96.0f));
  source->ColorFill(nullptr, 0xFF336699u);
  Measure(
      state,
      [&](RenderTarget& target) {
        target.SetInterpolationMode(InterpolationMode::Linear);
        target.ScaleTransform(2.0f, 2.0f);
        target.DrawBitmap(source, 1.0f);
      },
      mode);
}

void LayerComposite(benchmark::State& state, RuntimeMode::Enum mode) {
  auto brush = std::shared_ptr<SolidBrush>(new SolidBrush(0xFF408020u));
  Measure(
      state,
      [&](RenderTarget& target) {
        target.BeginLayer(LayerParameters{kAll, 0.5f, true, false});
        target.FillRectangle(kAll, brush);
        target.EndLayer();
      },
      mode);
}

void BM_SolidFill(benchmark::State& state) { SolidFill(state, RuntimeMode::Software); }
void BM_GradientFill(benchmark::State& state) { GradientFill(state, RuntimeMode::Software); }
void BM_BitmapDraw(benchmark::State& state) { BitmapDraw(state, RuntimeMode::Software); }
void BM_LayerComposite(benchmark::State& state) { LayerComposite(state, RuntimeMode::Software); }
void BM_HardwareTargetSolidFill(benchmark::State& state) { SolidFill(state, RuntimeMode::Hardware); }
void BM_HardwareTargetGradientFill(benchmark::State& state) { GradientFill(state, RuntimeMode::Hardware); }
void BM_HardwareTargetBitmapDraw(benchmark::State& state) { BitmapDraw(state, RuntimeMode::Hardware); }
void BM_HardwareTargetLayerComposite(benchmark::State& state) { LayerComposite(state, RuntimeMode::Hardware); }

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

std::shared_ptr<Brush> LinearGradientBrush() {
  auto gradient = std::shared_ptr<LinearGradient>(
      new LinearGradient(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(0.0f, 0.0f), Point<float>(kSize, kSize)));
  return std::shared_ptr<GradientBrush>(new GradientBrush(gradient));
}

// A 256 x 256 bitmap drawn twice its size with bilinear filtering, as BM_BitmapDraw draws.
std::shared_ptr<Brush> BilinearBitmapBrush() {
  auto source = std::shared_ptr<Bitmap>(new Bitmap(Size<int>(256, 256), PixelFormat::PARGB32, 96.0f, 96.0f));
  const LockedData data = source->Lock(nullptr, LockMode::Write);
  for (int y = 0; y < 256; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data.data + static_cast<std::ptrdiff_t>(y) * data.stride);
    for (int x = 0; x < 256; ++x) row[x] = 0xFF000000u | static_cast<std::uint32_t>(x << 16 | y << 8 | (x ^ y));
  }
  source->Unlock();
  auto brush = std::shared_ptr<BitmapBrush>(new BitmapBrush(source));
  brush->SetInterpolationMode(InterpolationMode::Linear);
  brush->SetTransform(Matrix(2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f));
  return brush;
}

// One pass on the device: the brush's colour source, one strip over the target and the read-back
// of the drawn pixels, as a bitmap target's paint ends with.
void MeasureHardware(benchmark::State& state, const std::shared_ptr<Brush>& brush) {
  D3D9Environment* environment = GetD3D9Environment();
  const std::shared_ptr<D3D9Device> device = environment ? environment->GetDevice() : nullptr;
  if (!device) {
    state.SkipWithError("no hardware device here");
    return;
  }
  auto shaders = std::make_shared<D3D9ShaderCache>(device);
  auto target = NewShared<D3D9RenderTexture>(Size<int>(kSize, kSize), PixelFormat::PARGB32, 96.0f, 96.0f, device);
  auto vertices = std::make_shared<D3D9VertexBuffer>(device);
  SysMemSurface pixels(Size<int>(kSize, kSize), PixelFormat::PARGB32);
  const float edge = kSize - 0.5f;
  // Vertex positions have pixel centres on integers; -1..1 with row 0 first.
  const Matrix toDevice(2.0f / kSize, 0.0f, 0.0f, 2.0f / kSize, 1.0f / kSize - 1.0f, 1.0f / kSize - 1.0f);
  for (auto _ : state) {
    const auto source = D3D9ColorSource::FromBrush(device, brush, Matrix(), kAll, shaders);
    if (!source) {
      state.SkipWithError("the brush gave no colour source");
      return;
    }
    std::lock_guard<D3D9Device> guard(*device);
    D3D9DrawState draw(device, shaders);
    draw.SetTargetInputs(D3D9TargetInputs());
    draw.SetPositionTransform(toDevice);
    draw.AddColorSource(*source, Matrix(1.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.5f));
    vertices->GetPending() = {
        {-0.5f, -0.5f, 0xFFFFFFFFu}, {edge, -0.5f, 0xFFFFFFFFu}, {-0.5f, edge, 0xFFFFFFFFu}, {edge, edge, 0xFFFFFFFFu}};
    draw.SetTarget(target);
    draw.SetVertices(vertices);
    draw.Execute();
    device->GetRenderTargetData(target->GetSurface(0), pixels);
  }
  state.counters["MP/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSize * kSize / 1e6, benchmark::Counter::kIsRate);
}

void BM_HardwareLinearGradient(benchmark::State& state) { MeasureHardware(state, LinearGradientBrush()); }
void BM_HardwareBilinearBitmap(benchmark::State& state) { MeasureHardware(state, BilinearBitmapBrush()); }

BENCHMARK(BM_GlyphFills)->Arg(0)->Arg(1)->Arg(2)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_SolidFill)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_GradientFill)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_BitmapDraw)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_LayerComposite)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_HardwareTargetSolidFill)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_HardwareTargetGradientFill)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_HardwareTargetBitmapDraw)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_HardwareTargetLayerComposite)->Threads(1)->Threads(4)->UseRealTime();
// One device serves every thread: the hardware rows run on one.
BENCHMARK(BM_HardwareLinearGradient)->UseRealTime();
BENCHMARK(BM_HardwareBilinearBitmap)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The start-up records whether the processor offers SSE2, which the normal composite uses.
  // Hardware mode also starts the device for the hardware rows (Mesa's software rasteriser counts
  // unless the caller says otherwise); the software rows ask for software targets.
  setenv("KELO_GRAPHICS_SOFTWARE_GPU", "1", 0);
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Hardware, false}, nullptr);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Graphics::Shutdown();
  return 0;
}
