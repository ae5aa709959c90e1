// Megapixels per second of the imaging library's pixel format conversion and bitmap sampling.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/new_shared.h"
#include "graphics/bitmap.h"
#include "graphics/startup.h"
#include "software/sw_bitmap_sampler.h"

namespace {

using namespace Graphics;

// Side of the source, the target and the span alike. The reported rates count kSide * kSide =
// 1,048,576 pixels per iteration, so all of them have to keep the same size.
constexpr int kSide = 1024;

// Fills the bitmap with pseudo-random bytes from a fixed seed, so every run and every format
// starts from the same sequence and the figures stay comparable.
std::shared_ptr<Bitmap> Filled(PixelFormat::Enum format) {
  auto bitmap = NewShared<Bitmap>(Size<int>(kSide, kSide), format, 96.0f, 96.0f);
  const LockedData locked = bitmap->Lock(nullptr, LockMode::Write);
  std::uint32_t state = 12345;
  for (int y = 0; y < kSide; ++y) {
    // Rows are stride bytes apart, but only rowLength bytes of each are written. The offset is
    // widened before the multiplication.
    std::uint8_t* row = locked.data + static_cast<std::ptrdiff_t>(y) * locked.stride;
    for (int i = 0; i < locked.rowLength; ++i) {
      // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The top byte is
      // taken because the low bits of such a sequence repeat after short periods.
      state = state * 1664525u + 1013904223u;
      row[i] = static_cast<std::uint8_t>(state >> 24);
    }
    if (format == PixelFormat::PARGB32) {
      // Keep premultiplied colour valid: no channel above its alpha.
      for (int x = 0; x < kSide; ++x) {
        std::uint8_t* p = row + 4 * x;
        // Byte 3 is the alpha and is left as drawn. A channel of 200 under alpha 128 becomes 200 *
        // 128 / 255 = 100, and alpha 0 clears all three.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] * p[3] / 255);
      }
    }
  }
  bitmap->Unlock();
  return bitmap;
}

// Call it after the timed loop, when the iteration count is final. The counter holds millions of
// pixels in total, and kIsRate divides that by the elapsed time: 100 iterations of 1,048,576
// pixels give 104.9 before the division.
void ReportPixels(benchmark::State& state, double pixelsPerIteration) {
  state.counters["Mpixels/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * pixelsPerIteration / 1e6,
                                                   benchmark::Counter::kIsRate);
}

// Both bitmaps are made before the loop, so filling and allocation stay out of the measured time.
void Convert(benchmark::State& state, PixelFormat::Enum from, PixelFormat::Enum to) {
  auto source = Filled(from);
  Bitmap target(Size<int>(kSide, kSide), to, 96.0f, 96.0f);
  for (auto _ : state) {
    target.CopyFromBitmap(nullptr, source, nullptr);
    // Makes the compiler treat the target's memory as read, so the writes of a pass cannot be
    // dropped.
    benchmark::ClobberMemory();
  }
  ReportPixels(state, static_cast<double>(kSide) * kSide);
}

void BM_ConvertPremultipliedToStraight(benchmark::State& state) {
  Convert(state, PixelFormat::PARGB32, PixelFormat::ARGB32);
}
void BM_ConvertStraightToPremultiplied(benchmark::State& state) {
  Convert(state, PixelFormat::ARGB32, PixelFormat::PARGB32);
}
void BM_ConvertRgb24ToPremultiplied(benchmark::State& state) {
  Convert(state, PixelFormat::RGB24, PixelFormat::PARGB32);
}
void BM_ConvertPremultipliedToGray8(benchmark::State& state) {
  Convert(state, PixelFormat::PARGB32, PixelFormat::Gray8);
}
void BM_ConvertGray1ToPremultiplied(benchmark::State& state) {
  Convert(state, PixelFormat::Gray1, PixelFormat::PARGB32);
}
BENCHMARK(BM_ConvertPremultipliedToStraight);
BENCHMARK(BM_ConvertStraightToPremultiplied);
BENCHMARK(BM_ConvertRgb24ToPremultiplied);
BENCHMARK(BM_ConvertPremultipliedToGray8);
BENCHMARK(BM_ConvertGray1ToPremultiplied);

// A span per row of a 1024 x 1024 target, reading the bitmap rotated and slightly enlarged, so that
// every sample blends four pixels.
void Sample(benchmark::State& state, PixelFormat::Enum format, InterpolationMode::Enum mode) {
  auto bitmap = Filled(format);
  // One step along a target row moves sqrt(0.8² + 0.3²), about 0.85 bitmap pixels, hence the
  // slight enlargement. Some positions fall outside the bitmap, where the Repeat modes apply.
  const Matrix n(0.8f, 0.3f, -0.3f, 0.8f, 200.0f, 50.0f);
  SwBitmapSampler sampler(ExtendMode::Repeat, ExtendMode::Repeat, mode, 0.9f, n, bitmap);
  // One row long and overwritten by each row, so no full target image is written.
  std::vector<std::uint32_t> span(kSide);
  for (auto _ : state) {
    for (int y = 0; y < kSide; ++y) sampler.GetSpan(0, kSide, y, span.data());
    benchmark::DoNotOptimize(span.data());
  }
  ReportPixels(state, static_cast<double>(kSide) * kSide);
}

void BM_BilinearSamplingPremultiplied(benchmark::State& state) {
  Sample(state, PixelFormat::PARGB32, InterpolationMode::Linear);
}
void BM_BilinearSamplingRgb24(benchmark::State& state) { Sample(state, PixelFormat::RGB24, InterpolationMode::Linear); }
void BM_BilinearSamplingGray8(benchmark::State& state) { Sample(state, PixelFormat::Gray8, InterpolationMode::Linear); }
// Same format and matrix as the premultiplied bilinear case, so the two differ in the
// interpolation mode alone.
void BM_NearestSamplingPremultiplied(benchmark::State& state) {
  Sample(state, PixelFormat::PARGB32, InterpolationMode::NearestNeighbor);
}
BENCHMARK(BM_BilinearSamplingPremultiplied);
BENCHMARK(BM_BilinearSamplingRgb24);
BENCHMARK(BM_BilinearSamplingGray8);
BENCHMARK(BM_NearestSamplingPremultiplied);

}  // namespace

BENCHMARK_MAIN();
