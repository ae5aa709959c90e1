/*
 * Checks the colour sources that turn brushes and bitmaps into rows of premultiplied 32-bit
 * pixels, and the box filter that shrinks bitmaps for them. Most tests build a brush or a small
 * bitmap, make a source or sampler from it, read one row through Span and compare it with pixels
 * worked out by hand. The resampler is also held against BoxReference, which does the same integer
 * arithmetic one output pixel at a time. Tests that depend on the smoothing setting hold a Started
 * object while they sample. Comparisons are mostly exact, so a change in rounding alone makes them
 * fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/pattern_brush.h"
#include "graphics/radial_gradient.h"
#include "graphics/solid_brush.h"
#include "graphics/startup.h"
#include "graphics/tri_mesh_gradient.h"
#include "pixel_test_helpers.h"
#include "pixels/pixel_helpers.h"
#include "software/sw_bitmap_sampler.h"
#include "software/sw_color_source_factory.h"
#include "software/sw_radial_gradient_color_source.h"
#include "software/sw_resampler.h"

namespace sw_color_source_test {
namespace {

using namespace Graphics;
using namespace PixelTest;
using P = Point<float>;

// Both are opaque, so their plain and premultiplied forms are the same and they can be compared
// with a span directly.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

// Reads pixels x0 up to but not including x1, so out[i] is pixel x0 + i. The buffer starts with a
// marker value, which makes a pixel the source forgot to write differ from a transparent one.
std::vector<std::uint32_t> Span(SwColorSource& source, int x0, int x1, int y) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(x1 - x0), 0xDEADBEEFu);
  source.GetSpan(x0, x1, y, out.data());
  return out;
}

// Makes a new source on each call, so a change to the brush between two calls shows whether or not
// a source looks at its brush again. Bounds matter to the mesh gradient test, which passes its
// own.
std::shared_ptr<SwColorSource> SourceOf(std::shared_ptr<Brush> brush, const Rect<float>& bounds = Rect<float>()) {
  return CreateSwColorSource(brush, Matrix(), bounds);
}

// Samples of a sampler whose span positions map straight to bitmap x at row 0, offset by `dx`.
std::vector<std::uint32_t> Samples(std::shared_ptr<BitmapSource> bitmap, InterpolationMode::Enum mode, float dx,
                                   int count, float opacity = 1.0f) {
  // The matrix takes span positions to bitmap positions, where whole numbers are pixel centres:
  // with dx = 2.5, the first sample lies halfway between pixels 2 and 3.
  SwBitmapSampler sampler(ExtendMode::Clamp, ExtendMode::Clamp, mode, opacity, Matrix(1, 0, 0, 1, dx, 0),
                          std::move(bitmap));
  return Span(sampler, 0, count, 0);
}

// Starts the library with the given smoothing for the scope of a test.
struct Started {
  // Startup and Shutdown act on the whole library, so two of these must not overlap. Tests that
  // need both settings put each in a block of its own.
  explicit Started(bool smooth) { Startup(RuntimeParameters{RuntimeMode::Software, smooth}, nullptr); }
  ~Started() { Shutdown(); }
};

TEST(SwSolidColorSourceTest, PremultipliesTheColourWithItsAlphaTimesTheOpacity) {
  auto brush = NewShared<SolidBrush>(Color(1, 0, 0, 0.5f));
  // Alpha 0.5 becomes 0x80, and full red multiplied by it is 0x80 as well. Opacity 0.5 below
  // brings the product to 0.25, or 0x40 in both channels.
  EXPECT_EQ(Span(*SourceOf(brush), 3, 5, 0), (std::vector<std::uint32_t>{0x80800000u, 0x80800000u}));
  brush->SetOpacity(0.5f);
  EXPECT_EQ(Span(*SourceOf(brush), 0, 1, 0), (std::vector<std::uint32_t>{0x40400000u}));
  brush->SetOpacity(3.0f);  // held at 1
  EXPECT_EQ(Span(*SourceOf(brush), 0, 1, 0), (std::vector<std::uint32_t>{0x80800000u}));
}

TEST(SwLinearGradientTest, RunsFromStartToEndAndExtendsOnlyWhenAsked) {
  // Eight pixels long, so that the parameter steps by exactly 1/8.
  auto gradient = NewShared<LinearGradient>(Color(kRed), Color(kBlue), P(0, 0), P(8, 0));
  auto brush = NewShared<GradientBrush>(gradient);
  // t exactly 0 and 1 take the gradient's colours; before and after are transparent.
  std::vector<std::uint32_t> row = Span(*SourceOf(brush), -1, 10, 7);
  // The span starts at x = -1, so row[i] is pixel i - 1: row[1] has t = 0, row[5] is x = 4 with t
  // = 0.5, and row[9] is x = 8 with t = 1. The gradient runs across, so the choice of row 7 makes
  // no difference.
  EXPECT_EQ(row[0], 0u);
  EXPECT_EQ(row[1], kRed);
  EXPECT_EQ(row[5], gradient->GetGradientStopCollection()->GetColor(0.5f));
  EXPECT_EQ(row[9], kBlue);
  EXPECT_EQ(row[10], 0u);
  gradient->SetExtendStart(true);
  gradient->SetExtendEnd(true);
  brush->SetOpacity(0.0f);  // weight 1: every channel >> 8
  row = Span(*SourceOf(brush), -1, 12, 0);
  // 255 * 1 >> 8 is 0, so zero opacity still ends in full transparency although the weight isn't
  // zero.
  EXPECT_EQ(row[0], 0u);
  brush->SetOpacity(1.0f);
  row = Span(*SourceOf(brush), -1, 10, 0);
  // Pixels x = -1 and x = 9 lie outside the gradient and were transparent before the two
  // extensions were switched on.
  EXPECT_EQ(row[0], kRed);
  EXPECT_EQ(row[10], kBlue);
}

TEST(SwLinearGradientTest, FollowsTheBrushTransformAndPlacementAndDegeneratesToTransparent) {
  auto gradient = NewShared<LinearGradient>(Color(kRed), Color(kBlue), P(0, 0), P(0, 5));
  auto brush = NewShared<GradientBrush>(gradient);
  brush->SetTransform(Matrix(2, 0, 0, 2, 0, 0));  // the gradient runs down 10 pixels
  // The transform doubles the end point (0, 5) to (0, 10), so row 10 has t = 1 and row 0 has t =
  // 0.
  EXPECT_EQ(Span(*SourceOf(brush), 0, 1, 10)[0], kBlue);
  EXPECT_EQ(Span(*SourceOf(brush), 0, 1, 0)[0], kRed);
  // Pixel space of a sub target that starts 10 pixels down.
  auto placed = CreateSwColorSource(brush, Matrix(1, 0, 0, 1, 0, 10), Rect<float>());
  // The placement adds 10 to y, so row 0 of the sub target is row 10 of the brush's space and
  // shows the end colour.
  EXPECT_EQ(Span(*placed, 0, 1, 0)[0], kBlue);
  // With start and end on the same point there is no direction to measure t along, and the source
  // must give transparency instead of dividing by a zero length.
  gradient->SetEndPoint(P(0, 0));
  EXPECT_EQ(Span(*SourceOf(brush), 0, 3, 0), std::vector<std::uint32_t>(3, 0u));
}

TEST(SwRadialGradientTest, SolvesForTheCircleThroughEachPixel) {
  auto gradient = NewShared<RadialGradient>(Color(kRed), Color(kBlue), P(0, 0), 8.0f);
  auto brush = NewShared<GradientBrush>(gradient);
  // On row 0 the distance from the centre is x itself, so t = x / 8: x = 4 gives 0.5, and x = 9
  // lies past the last circle and isn't extended.
  const std::vector<std::uint32_t> row = Span(*SourceOf(brush), 0, 10, 0);
  EXPECT_EQ(row[0], kRed);
  EXPECT_EQ(row[4], PremultiplyPixel(gradient->GetGradientStopCollection()->GetColor(0.5f)));
  EXPECT_EQ(row[8], kBlue);
  EXPECT_EQ(row[9], 0u);

  // Equal radii draw nothing.
  auto flat =
      NewShared<GradientBrush>(NewShared<RadialGradient>(Color(kRed), Color(kBlue), P(0, 0), 5.0f, P(3, 0), 5.0f));
  EXPECT_EQ(Span(*SourceOf(flat), 0, 4, 0), std::vector<std::uint32_t>(4, 0u));
}

TEST(SwRadialGradientTest, TangentCirclesUseTheLinearSolutionAndPixelsWithoutACircleAreTransparent) {
  // The end circle touches the start point from inside: g = 0.
  RadialGradient tangent(Color(kRed), Color(kBlue), P(0, 0), 0.0f, P(-10, 0), 10.0f);
  RadialGradientFiller filler;
  PrepareRadialGradient(filler, Matrix(), 1.0f, tangent);
  EXPECT_EQ(filler.g4, 0.0f);
  std::uint32_t out = 0;
  // The circle at t has centre -10t and radius 10t, so it runs from x = -20t to 0. It passes
  // through x = -10 at t = 0.5.
  EvaluateRadialGradientSpan(&out, filler, -10, -9, 0);
  EXPECT_EQ(out, PremultiplyPixel(tangent.GetGradientStopCollection()->GetColor(0.5f)));

  // A focus outside the end circle leaves a region that no circle passes through.
  RadialGradient outside(Color(kRed), Color(kBlue), P(0, 0), 0.0f, P(20, 0), 10.0f);
  // The filler is used again, so it has to be prepared anew before the next span; otherwise it
  // would still describe the tangent circles.
  PrepareRadialGradient(filler, Matrix(), 1.0f, outside);
  // At (0, 50) the equation is (20t)^2 + 50^2 = (10t)^2, or 300t^2 = -2500, which no real t
  // solves.
  EvaluateRadialGradientSpan(&out, filler, 0, 1, 50);
  EXPECT_EQ(out, 0u);
}

TEST(SwTriMeshGradientTest, RendersOnceIntoABitmapOverTheBoundsAndSamplesIt) {
  // The size isn't simply the extent rounded up: 10.2 gives 11 and 10 stays 10, but 11 gives 12
  // and 1 gives 2.
  EXPECT_EQ(GetTriMeshBitmapSize(Rect<float>(0, 0, 10.2f, 10)), Size<int>(11, 10));
  EXPECT_EQ(GetTriMeshBitmapSize(Rect<float>(5, 0, 16, 1)), Size<int>(12, 2));
  const Color red(1, 0, 0, 1);
  const Vertex square[] = {{P(2, 2), red}, {P(6, 2), red}, {P(2, 6), red}, {P(6, 6), red}};
  auto brush = NewShared<GradientBrush>(NewShared<TriMeshGradient>(square, 4));
  // The bounds reach one pixel past the square on each side. A span from 1 to 7 therefore has a
  // transparent pixel, then four red ones for x = 2 to 5, then another transparent one.
  auto source = SourceOf(brush, Rect<float>(1, 1, 7, 7));
  // Inside the square red; around it, within the bounds, transparent (not stale memory).
  EXPECT_EQ(Span(*source, 1, 7, 3), (std::vector<std::uint32_t>{0, kRed, kRed, kRed, kRed, 0}));
  // Row 1 is inside the bounds but above the square, so it comes from bitmap pixels that no
  // triangle has painted.
  EXPECT_EQ(Span(*source, 1, 7, 1), std::vector<std::uint32_t>(6, 0u));
}

TEST(SwColorSourceFactoryTest, PatternBrushesAreNotImplemented) {
  // The call is wrapped in a lambda so that it runs inside ErrorOf, which hands back the error's
  // text for comparison.
  EXPECT_EQ(ErrorOf([] { SourceOf(NewShared<PatternBrush>(nullptr)); }), "Not implemented");
}

TEST(SwBitmapSamplerTest, ExtendModesBringIndicesBack) {
  // Repeat has to correct the remainder for negative indices, as -1 % 5 is -1 in C++ and the
  // answer is 4. Mirror has a period of 2n = 10: index 17 becomes 7, which counts back from the
  // far end to 9 - 7 = 2, that is n - 3.
  const int n = 5;
  EXPECT_EQ(ExtendIndex(ExtendMode::Clamp, -5, n), 0);
  EXPECT_EQ(ExtendIndex(ExtendMode::Clamp, n + 3, n), n - 1);
  // A value outside the enumeration acts as Clamp.
  EXPECT_EQ(ExtendIndex(static_cast<ExtendMode::Enum>(9), n + 3, n), n - 1);
  EXPECT_EQ(ExtendIndex(ExtendMode::Repeat, -1, n), n - 1);
  EXPECT_EQ(ExtendIndex(ExtendMode::Repeat, 2 * n + 1, n), 1);
  // A mirrored edge pixel is repeated on both sides alike.
  for (const auto& [i, mirrored] : {std::pair{-1, 0},
                                    {-n, n - 1},
                                    {-n - 1, n - 1},
                                    {-2 * n, 0},
                                    {n, n - 1},
                                    {2 * n - 1, 0},
                                    {2 * n, 0},
                                    {3 * n + 2, n - 3}})
    EXPECT_EQ(ExtendIndex(ExtendMode::Mirror, i, n), mirrored) << i;
}

TEST(SwBitmapSamplerTest, NearestReadsThePixelWhoseCentreIsNearest) {
  // The low byte of each pixel holds its own index, so a result shows directly which pixel was
  // read.
  auto bitmap = RowBitmap(PixelFormat::ARGB32, {0xFF000000u, 0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u});
  // A position halfway between two pixels goes to the right one: 2.5 reads pixel 3. At -0.5 the
  // choice is between -1 and 0, and clamping makes both 0.
  EXPECT_EQ(Samples(bitmap, InterpolationMode::NearestNeighbor, 2.5f, 1)[0], 0xFF000003u);
  EXPECT_EQ(Samples(bitmap, InterpolationMode::NearestNeighbor, -0.5f, 1)[0], 0xFF000000u);
  EXPECT_EQ(Samples(bitmap, InterpolationMode::NearestNeighbor, -3.0f, 5),
            (std::vector<std::uint32_t>{0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000001u}));
}

TEST(SwBitmapSamplerTest, WholePixelSpansReadEachPixelThroughTheExtendModes) {
  // Laid pixel for pixel, span position x of row y reads bitmap pixel (x + dx, y + dy), each
  // brought back by its axis's mode: also where the span runs past both ends of the row.
  const std::vector<std::uint32_t> pixels{0xFF000000u, 0xFF000001u, 0xFF000002u, 0xFF000003u};
  for (const auto format : {PixelFormat::ARGB32, PixelFormat::PARGB32, PixelFormat::RGB32}) {
    for (const auto mode : {ExtendMode::Clamp, ExtendMode::Repeat, ExtendMode::Mirror}) {
      for (const float dx : {-9.0f, -1.0f, 0.0f, 2.0f, 7.0f}) {
        // With dy = -6, row 2 of the span asks for bitmap row -4, which each mode brings back to
        // the single row 0. Across, dx = -9 starts the span at index -12, three widths left of the
        // bitmap.
        SwBitmapSampler sampler(mode, mode, InterpolationMode::NearestNeighbor, 1.0f, Matrix(1, 0, 0, 1, dx, -6.0f),
                                RowBitmap(format, pixels));
        const std::vector<std::uint32_t> span = Span(sampler, -3, 20, 2);
        for (int x = -3; x < 20; ++x) {
          // ExtendIndex serves as the reference here and is checked on its own above, so look at
          // that test first if both fail.
          const int i = ExtendIndex(mode, x + static_cast<int>(dx), static_cast<int>(pixels.size()));
          EXPECT_EQ(span[static_cast<std::size_t>(x + 3)], pixels[static_cast<std::size_t>(i)])
              << "format " << format << " mode " << mode << " dx " << dx << " x " << x;
        }
      }
    }
  }
}

TEST(SwBitmapSamplerTest, BilinearReadsOnePixelAtIntegralPositionsAndBlendsBetween) {
  auto grey = RowBitmap(PixelFormat::Gray8, {0, 200, 50});
  // At a whole position just one pixel counts, so 200 comes through unchanged as 0xC8.
  EXPECT_EQ(Samples(grey, InterpolationMode::Linear, 1.0f, 1)[0], 0xFFC8C8C8u);
  EXPECT_EQ(Samples(grey, InterpolationMode::Linear, 0.5f, 1)[0], 0xFF646464u);  // (0 * 128 + 200 * 128) >> 8
  auto colour = RowBitmap(PixelFormat::ARGB32, {0xFF000000u, 0xFFFFFFFFu});
  // (0 * 128 + 255 * 128) >> 8 is 127, as the shift rounds down. Alpha is 255 on both sides and
  // stays 255.
  EXPECT_EQ(Samples(colour, InterpolationMode::Linear, 0.5f, 1)[0], 0xFF7F7F7Fu);
  EXPECT_EQ(Samples(colour, InterpolationMode::Linear, 0.0f, 1)[0], 0xFF000000u);
}

TEST(SwBitmapSamplerTest, ConvertsEveryFormatToPremultipliedColourUnderTheOpacity) {
  EXPECT_EQ(Samples(RowBitmap(PixelFormat::Alpha1, {1, 0}), InterpolationMode::NearestNeighbor, 0, 2),
            (std::vector<std::uint32_t>{0xFFFFFFFFu, 0u}));
  // Grey under opacity 0.5: weight 129, alpha 128, channels g * 129 >> 8.
  EXPECT_EQ(Samples(RowBitmap(PixelFormat::Gray8, {200}), InterpolationMode::NearestNeighbor, 0, 1, 0.5f)[0],
            0x80646464u);
  // Plain ARGB is multiplied by its alpha on the way out: full red under alpha 0x80 becomes 0x80.
  EXPECT_EQ(Samples(RowBitmap(PixelFormat::ARGB32, {0x80FF0000u}), InterpolationMode::NearestNeighbor, 0, 1)[0],
            0x80800000u);
  // The top byte of RGB32 carries no alpha. It is zero here and the pixel must still come out
  // opaque.
  EXPECT_EQ(Samples(RowBitmap(PixelFormat::RGB32, {0x00123456u}), InterpolationMode::NearestNeighbor, 0, 1)[0],
            0xFF123456u);
  EXPECT_EQ(Samples(RowBitmap(PixelFormat::RGB24, {0x123456u}), InterpolationMode::Linear, 0, 1)[0], 0xFF123456u);
  // An alpha-only pixel stands for white with that alpha, so after premultiplying all four
  // channels are 0x80.
  EXPECT_EQ(Samples(RowBitmap(PixelFormat::Alpha8, {0x80u}), InterpolationMode::NearestNeighbor, 0, 1)[0], 0x80808080u);
  auto indexed = RowBitmap(PixelFormat::Indexed8, {1});
  const std::uint32_t entries[] = {0, 0x80FF0000u};
  // Palette entries are plain ARGB, so the colour is looked up first and premultiplied afterwards.
  indexed->SetPalette(std::make_shared<Palette>(entries, 2));
  EXPECT_EQ(Samples(indexed, InterpolationMode::NearestNeighbor, 0, 1)[0], 0x80800000u);
  auto undefined = NewShared<SysMemBitmap>(Size<int>(1, 1), PixelFormat::Undefined, 96.0f, 96.0f);
  EXPECT_EQ(ErrorOf([&] { Samples(undefined, InterpolationMode::NearestNeighbor, 0, 1); }), "Not implemented");
  // A bitmap without pixels yields transparency.
  EXPECT_EQ(Samples(NewShared<SysMemBitmap>(Size<int>(0, 3), PixelFormat::Gray8, 96.0f, 96.0f),
                    InterpolationMode::Linear, 0, 2),
            (std::vector<std::uint32_t>{0u, 0u}));
}

TEST(SwBitmapSamplerTest, HighQualityReducesStrongReductionsAndOtherwiseActsAsBilinear) {
  // A checkerboard of black and white pixels.
  auto checker = MakeBitmap(PixelFormat::Gray8, 16, 16, [](int x, int y) { return (x + y) % 2 ? 255u : 0u; });
  // Builds its sampler on each call, so the sampler is made under whichever Started object is
  // alive at the time. At scale 4 the three samples sit at bitmap positions 0.3, 4.3 and 8.3.
  auto sample = [&](InterpolationMode::Enum mode, float scale) {
    SwBitmapSampler sampler(ExtendMode::Clamp, ExtendMode::Clamp, mode, 1.0f, Matrix(scale, 0, 0, scale, 0.3f, 0.3f),
                            checker);
    return Span(sampler, 0, 3, 1);
  };
  {
    Started smooth(true);
    // A reduction by 4: the box filter gives mid grey where bilinear would give black or white.
    for (std::uint32_t v : sample(InterpolationMode::HighQuality, 4.0f))
      EXPECT_NEAR(static_cast<int>(v & 0xFF), 126, 2);
    // A reduction by 1.01 is too weak to call for the box filter, so even with smoothing on the
    // two modes agree exactly.
    EXPECT_EQ(sample(InterpolationMode::HighQuality, 1.01f), sample(InterpolationMode::Linear, 1.01f));
  }
  {
    // The first Started has gone by now, so its Shutdown ran before this Startup. Without
    // smoothing, even a reduction by 4 is sampled bilinearly.
    Started plain(false);
    EXPECT_EQ(sample(InterpolationMode::HighQuality, 4.0f), sample(InterpolationMode::Linear, 4.0f));
  }
}

TEST(SwResamplerTest, BoxFiltersIntoTheOutputFormat) {
  auto uniform = MakeBitmap(PixelFormat::RGB32, 4, 4, [](int, int) { return 0x00C8C8C8u; });
  // Each output pixel covers two source columns whose weights add up to 65535 or 65534 out of
  // 65536. Across, 200 becomes 199 after the shift; down, 199 becomes 198, which is 0xC6.
  SwResampler half(Size<int>(2, 2), uniform);
  EXPECT_EQ(half.GetPixelFormat(), PixelFormat::RGB32);
  EXPECT_EQ(half.GetSize(), Size<int>(2, 2));
  EXPECT_EQ(half.GetPalette(), nullptr);
  // Weights add up to just under one twice over: 200 comes out as 198.
  EXPECT_EQ(half.GetValue(1, 1) & 0xFFFFFFu, 0xC6C6C6u);
  std::uint32_t out[2][2] = {};
  half.CopyToMemory(nullptr, out, 8, 8);
  // The check on GetValue masks off the top byte; this one includes it, so copied RGB32 pixels
  // must have it set to 0xFF.
  EXPECT_EQ(out[1][0], 0xFFC6C6C6u);

  // The output formats of the sources.
  const std::pair<PixelFormat::Enum, PixelFormat::Enum> formats[] = {{PixelFormat::Indexed8, PixelFormat::ARGB32},
                                                                     {PixelFormat::Alpha1, PixelFormat::Alpha8},
                                                                     {PixelFormat::Gray1, PixelFormat::Gray8},
                                                                     {PixelFormat::RGB24, PixelFormat::RGB24},
                                                                     {PixelFormat::PARGB32, PixelFormat::PARGB32}};
  // An average of palette colours need not be in the palette, and an average of single bits needs
  // more than one bit, so those sources change format. Formats that can hold an average keep their
  // own.
  for (const auto& f : formats) {
    auto source = NewShared<SysMemBitmap>(Size<int>(2, 2), f.first, 96.0f, 96.0f);
    EXPECT_EQ(SwResampler(Size<int>(1, 1), source).GetPixelFormat(), f.second) << f.first;
  }
  auto undefined = NewShared<SysMemBitmap>(Size<int>(2, 2), PixelFormat::Undefined, 96.0f, 96.0f);
  // The lambda does nothing but construct, so a bad format has to be refused there and not at the
  // first read.
  EXPECT_EQ(ErrorOf([&] { SwResampler(Size<int>(1, 1), undefined); }), "Bad pixel format");

  // A reduction to less than a pixel still has one pixel: the mean of the whole bitmap.
  auto bits = MakeBitmap(PixelFormat::Alpha1, 8, 2, [](int x, int) { return x < 4 ? 1u : 0u; });
  // The size asked for is zero and is raised to 1x1. Four of the eight columns are set, so the
  // mean is half of 255, less a little for weights that round down.
  SwResampler tiny(Size<int>(0, 0), bits);
  EXPECT_EQ(tiny.GetSize(), Size<int>(1, 1));
  EXPECT_NEAR(static_cast<int>(tiny.GetValue(0, 0)), 127, 2);
}

// The box filter as one output pixel at a time: the columns and rows each output pixel covers,
// the first and last weighted by how much of them it covers, the sums across divided before
// those down. The resampler makes whole rows separably and must give these bytes exactly.
struct BoxReference {
  // Both ends are inclusive. Weights are shares of the output pixel in units of 1/65536; source
  // pixels strictly between the ends take the common inverse as their weight.
  struct Cover {
    int first, last;
    std::uint64_t firstWeight, lastWeight;
  };
  // Set while the covers are worked out, so declared before them.
  std::uint64_t inverseX = 0, inverseY = 0;
  std::vector<Cover> columns, rows;

  // Works in single precision on purpose of matching: the bytes are compared exactly, and wider
  // arithmetic could place a boundary in another source pixel.
  static std::vector<Cover> Covers(int source, int output, std::uint64_t& inverse) {
    const float scale = static_cast<float>(source) / static_cast<float>(output);
    // The share of one whole source pixel: 32768 for a reduction by 2. When enlarging it passes
    // 65536, about 8.7 million for 3 pixels to 400, which is why the weights are 64 bits wide.
    inverse = static_cast<std::uint64_t>(std::floor(65536.0f / scale));
    std::vector<Cover> covers;
    for (int i = 0; i < output; ++i) {
      const float v = scale * static_cast<float>(i), u = v + scale;
      int first = static_cast<int>(std::floor(v)), last = static_cast<int>(std::floor(u));
      float coverFirst = 1.0f - (v - static_cast<float>(first)), coverLast = u - static_cast<float>(last);
      // The last output pixel ends on the source's edge, so floor(u) names a pixel one past the
      // end. It is pulled back to the last real pixel, which is then covered whole.
      if (last >= source) {
        last = source - 1;
        coverLast = 1.0f;
      }
      first = std::min(first, source - 1);
      // The output pixel lies within one source pixel, so the two covers overlap and their sum
      // less 1 is the part covered. At scale 0.5 the first output pixel has covers 1 and 0.5,
      // giving 0.5.
      if (first == last) {
        coverFirst = std::fabs(1.0f - (coverLast + coverFirst));
        coverLast = 0.0f;
      }
      // The product is taken before the shift. A fully covered end pixel at a reduction by 2
      // weighs 65535 * 32768 >> 16 = 32767, one less than a pixel in the middle.
      auto weight = [&](float c) { return static_cast<std::uint64_t>(std::floor(65535.0f * c)) * inverse >> 16; };
      covers.push_back({first, last, weight(coverFirst), weight(coverLast)});
    }
    return covers;
  }
  // Members are initialised in the order of their declaration. Were the inverses declared after
  // the covers, their zero initialisers would run later and wipe the values Covers had stored.
  BoxReference(int sw, int sh, int w, int h) : columns(Covers(sw, w, inverseX)), rows(Covers(sh, h, inverseY)) {}

  // `read` gives source pixel (c, r) in the resampler's layout.
  std::uint32_t Value(int x, int y, int channels, const std::function<std::uint32_t(int, int)>& read) const {
    const Cover& cx = columns[static_cast<std::size_t>(x)];
    const Cover& cy = rows[static_cast<std::size_t>(y)];
    std::uint64_t total[4] = {};
    for (int r = cy.first; r <= cy.last; ++r) {
      // The first row is tested before the last, so a cover of a single row takes firstWeight,
      // which holds its whole share; lastWeight is zero then.
      const std::uint64_t wr = r == cy.first ? cy.firstWeight : r == cy.last ? cy.lastWeight : inverseY;
      std::uint64_t sum[4] = {};
      for (int c = cx.first; c <= cx.last; ++c) {
        const std::uint64_t wc = c == cx.first ? cx.firstWeight : c == cx.last ? cx.lastWeight : inverseX;
        for (int k = 0; k < channels; ++k) sum[k] += ((read(c, r) >> (8 * k)) & 0xFFu) * wc;
      }
      // The sum across loses its low 16 bits before the row's weight is applied. Shifting once at
      // the end would round differently and break the exact match.
      for (int k = 0; k < channels; ++k) total[k] += (sum[k] >> 16) * wr;
    }
    std::uint32_t v = 0;
    // Each channel is held to 255 before it is packed, so an overshoot can't spill into the
    // channel above.
    for (int k = 0; k < channels; ++k)
      v |= static_cast<std::uint32_t>(std::min<std::uint64_t>(total[k] >> 16, 255)) << (8 * k);
    return v;
  }
};

TEST(SwResamplerTest, WholeRowsGiveTheBytesOfThePerPixelBoxFilter) {
  struct Case {
    PixelFormat::Enum format;
    int sourceWidth, sourceHeight, width, height;
    bool bottomUp;  // rows asked for from the last, as a page drawn in bands from below might
  };
  const Case cases[] = {
      {PixelFormat::RGB24, 40, 30, 30, 22, false},  // by 4/3, the photographs' ratio
      {PixelFormat::RGB24, 7, 5, 1, 1, false},  // all into one pixel
      {PixelFormat::PARGB32, 37, 23, 11, 7, true},  // odd scales
      {PixelFormat::ARGB32, 64, 5, 63, 4, false},  // barely reduced across
      {PixelFormat::RGB32, 9, 9, 2, 3, true},
      {PixelFormat::Indexed8, 33, 17, 10, 6, false},  // indices past the palette
      {PixelFormat::Indexed1, 19, 13, 6, 5, true},
      {PixelFormat::Alpha8, 101, 7, 13, 3, false},  // by 7.8 across
      {PixelFormat::Gray8, 50, 50, 49, 1, true},
      {PixelFormat::Alpha1, 41, 9, 5, 2, false},
      {PixelFormat::Gray1, 16, 16, 3, 3, true},
      {PixelFormat::Gray8, 3, 2, 400, 250, false},  // enlarged: weights past 16 bits
      {PixelFormat::RGB24, 2, 2, 300, 3, true},
      {PixelFormat::PARGB32, 1200, 3, 7, 2, false},  // by 171: sums past 16 bits across
  };
  const std::uint32_t entries[] = {0xFF102030u, 0x80FFFFFFu, 0x00000000u, 0xFFFF00FFu};
  for (const Case& c : cases) {
    const int bits = PixelFormat::GetBitsPerPixel(c.format);
    std::uint32_t seed = 12345u + static_cast<std::uint32_t>(c.sourceWidth);
    auto bitmap = MakeBitmap(c.format, c.sourceWidth, c.sourceHeight, [&](int, int) {
      // Unsigned arithmetic wraps, so the sequence is the same on any platform. The modulo 6 below
      // yields indices 4 and 5 as well, which the four palette entries don't cover.
      seed = seed * 1664525u + 1013904223u;
      const std::uint32_t v = seed >> 8 ^ seed << 8;
      return bits == 1 ? v >> 31 : c.format == PixelFormat::Indexed8 ? v % 6 : v;
    });
    if (c.format == PixelFormat::Indexed8 || c.format == PixelFormat::Indexed1)
      bitmap->SetPalette(std::make_shared<Palette>(entries, 4));
    const LockedData locked = bitmap->Lock(nullptr, LockMode::Read);
    // Formats with a single channel are filtered as one byte; the others, indexed ones included,
    // as the four bytes of a colour.
    const int channels = c.format == PixelFormat::Alpha8 || c.format == PixelFormat::Gray8 ||
                                 c.format == PixelFormat::Alpha1 || c.format == PixelFormat::Gray1
                             ? 1
                             : 4;
    // Brings a source pixel into the form that is filtered: indices become palette colours, with
    // opaque black for those past the end, and single bits become 0 or 255.
    auto read = [&](int x, int y) -> std::uint32_t {
      const std::uint32_t v = PixelAt(locked, c.format, x, y);
      if (c.format == PixelFormat::Indexed8 || c.format == PixelFormat::Indexed1)
        return v < 4 ? entries[v] : 0xFF000000u;
      return bits == 1 ? v * 255u : v;
    };
    const BoxReference reference(c.sourceWidth, c.sourceHeight, c.width, c.height);
    SwResampler resampler(Size<int>(c.width, c.height), bitmap);
    // Every output pixel is compared, with rows taken downwards or upwards. For 7 rows from the
    // bottom, k = 0 asks for row 6 first.
    for (int k = 0; k < c.height; ++k) {
      const int y = c.bottomUp ? c.height - 1 - k : k;
      for (int x = 0; x < c.width; ++x) {
        ASSERT_EQ(resampler.GetValue(x, y), reference.Value(x, y, channels, read))
            << c.format << " " << c.sourceWidth << "x" << c.sourceHeight << " to " << c.width << "x" << c.height
            << " at " << x << "," << y;
      }
    }
    bitmap->Unlock();
  }
}

TEST(SwBitmapSamplerTest, ReducedSpansDoNotDependOnTheOrderOfTheRowsAsked) {
  // Smoothing has to be on, or HighQuality would sample bilinearly and no rows of a reduction
  // would be made.
  Started smooth(true);
  std::uint32_t seed = 7u;
  auto photo =
      MakeBitmap(PixelFormat::RGB24, 60, 45, [&](int, int) { return (seed = seed * 1664525u + 1013904223u) >> 8; });
  // Reduced by 4/3 upright (one row of the reduction a span) and turned a little (bilinear).
  const Matrix placements[] = {Matrix(4.0f / 3, 0, 0, 4.0f / 3, 0.2f, 0.1f), Matrix(1.3f, 0.2f, -0.2f, 1.3f, 3, -2)};
  for (const Matrix& n : placements) {
    // Returns a new sampler each time, so the second reading can't profit from rows the first one
    // has already worked out.
    auto sampler = [&] {
      return SwBitmapSampler(ExtendMode::Clamp, ExtendMode::Clamp, InterpolationMode::HighQuality, 1.0f, n, photo);
    };
    auto inOrder = sampler();
    std::vector<std::vector<std::uint32_t>> rows;
    for (int y = 0; y < 34; ++y) rows.push_back(Span(inOrder, 0, 45, y));
    // From the bottom, in bands of 5 rows, each band's rows from the bottom.
    auto banded = sampler();
    // The first band is cut short at row 33: it takes rows 33 to 30, and the next takes 29 to 25.
    // The rows jump backwards and across bands, yet each must equal the one read in order.
    for (int top = 30; top >= 0; top -= 5) {
      for (int y = std::min(top + 4, 33); y >= top; --y) {
        const std::vector<std::uint32_t> row = Span(banded, 0, 45, y);
        EXPECT_EQ(row, rows[static_cast<std::size_t>(y)]) << "row " << y << " turned " << n.b;
      }
    }
  }
}

}  // namespace
}  // namespace sw_color_source_test
