// Strokes culled to the area where they are seen: inside it the coverage is that of the exact
// outline, and the work stays bounded by what reaches it, however far away the path goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/new_shared.h"
#include "geometry/curve_culler.h"
#include "geometry/dasher.h"
#include "geometry/rasterization_sink.h"
#include "geometry/rasterize_geometry.h"
#include "geometry/strip_clipper.h"
#include "geometry/widener_factory.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/solid_brush.h"
#include "pixel_test_helpers.h"
#include "polygon_recorder.h"

namespace stroke_culling_test {
namespace {

using Graphics::CoverageBuffer;
using Graphics::Geometry;
using Graphics::GeometrySink;
using Graphics::LineCap;
using Graphics::LineJoin;
using Graphics::NewShared;
using Graphics::Rect;
using Graphics::StrokeParameters;
using GraphicsTest::PolygonRecorder;
using P = Graphics::Point<float>;

constexpr int kSide = 64;
// Serves both as the area strokes are culled to and as the clip of the rasterisation, so culled
// and whole outlines are compared over the same pixels.
const Rect<float> kArea(0.0f, 0.0f, static_cast<float>(kSide), static_cast<float>(kSide));

using Pixels = std::map<std::pair<int, int>, int>;

// Adds up the coverage of each pixel in a map keyed by row, then column. Several runs may touch
// one pixel, hence the sum; a pixel that no run touched has no entry, and readers must take that
// as 0.
class GridSink : public Graphics::RasterizationSink {
 public:
  void AddCoverageRow(std::int32_t row, const std::shared_ptr<CoverageBuffer>& coverage) override {
    coverage->ForEachRun([&](int x0, int x1, int c) {
      // Runs are half open: x1 is the first column after the run. Columns outside the grid are
      // dropped here, rows are taken as they come.
      for (int x = x0; x < x1; ++x) {
        if (x >= 0 && x < kSide) pixels[{row, x}] += c;
      }
    });
  }
  // Declining trapezoids makes the rasteriser deliver everything as coverage rows, so AddTrapezoid
  // can stay empty without losing any of the shape.
  bool AcceptsTrapezoids() override { return false; }
  void AddTrapezoid(float, float, float, float, float, float, float, float) override {}

  Pixels pixels;
};

using Path = std::function<void(GeometrySink&)>;

// Records the path in a geometry first, then sends that through a widener which writes the outline
// into a second geometry. `visible` is the area the widener may cull to; passing kEverywhere gives
// the whole outline. The result is still geometry, so Coverage can rasterise both variants in the
// same way.
std::shared_ptr<Geometry> Outline(const Path& path, float width, const StrokeParameters& parameters,
                                  const Rect<float>& visible, float tolerance) {
  auto source = NewShared<Geometry>();
  path(*source);
  auto outline = NewShared<Geometry>();
  source->SendToSink(Graphics::CreateWidener(tolerance, width, parameters, outline, visible));
  return outline;
}

Pixels Coverage(const std::shared_ptr<Geometry>& outline) {
  auto sink = std::make_shared<GridSink>();
  Graphics::RasterizeGeometry(Graphics::Matrix::Identity(), kArea, outline, sink);
  return sink->pixels;
}

StrokeParameters Style(LineJoin::Enum join, LineCap::Enum cap, std::vector<float> dashes = {},
                       float miterLimit = 10.0f) {
  StrokeParameters parameters;
  parameters.lineJoin = join;
  parameters.lineCap = cap;
  parameters.miterLimit = miterLimit;
  parameters.dashes = std::move(dashes);
  return parameters;
}

// A curve as a polyline of points evaluated in double precision: the reference for curves that
// reach far, which a float walk along the whole curve cannot follow to a fraction of a pixel.
void DensePolyline(GeometrySink& s, P p0, P p1, P p2, P p3) {
  // The loop starts at 1 because the caller has already begun the figure at p0. With 65536 steps,
  // even a curve thousands of units wide gets chords well below a pixel in length. The weights a
  // to d are the cubic Bernstein polynomials and sum to 1; only the finished point is rounded to
  // float.
  constexpr int kSteps = 1 << 16;
  for (int i = 1; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps, u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    s.LineTo(P(static_cast<float>(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
               static_cast<float>(a * p0.y + b * p1.y + c * p2.y + d * p3.y)));
  }
}

// One culled stroke and the reference it is held against. The two may differ in path and dash
// offset, as long as their outlines agree inside the area.
struct Case {
  const char* name;
  Path path;  // stroked with the area
  Path reference;  // the same outline inside the area, stroked without it
  float width;
  StrokeParameters style;
  StrokeParameters referenceStyle;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name
// instead of dumping the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class StrokeCullingTest : public testing::TestWithParam<Case> {};

// Inside the area the culled outline covers what the reference does. Chords and dash ends differ
// by float rounding and the flattening tolerance, which may move an edge across one row or column
// of samples: 8 of a pixel's 64.
TEST_P(StrokeCullingTest, InsideTheAreaTheCoverageIsThatOfTheWholeOutline) {
  const Case& c = GetParam();
  const Pixels whole =
      Coverage(Outline(c.reference, c.width, c.referenceStyle, Graphics::CurveCuller::kEverywhere, 0.02f));
  const Pixels culled = Coverage(Outline(c.path, c.width, c.style, kArea, 0.02f));
  // Without this check, two empty results would agree and the case would pass without testing
  // anything.
  ASSERT_FALSE(whole.empty()) << "the case must draw something inside the area";
  int worst = 0;
  Pixels all = whole;
  // `all` becomes the union of both key sets: emplace adds the pixels only the culled outline
  // touched and leaves existing ones alone. Walking `whole` alone would miss coverage that culling
  // wrongly added.
  for (const auto& [pixel, coverage] : culled) all.emplace(pixel, 0);
  for (const auto& [pixel, unused] : all) {
    const auto w = whole.find(pixel);
    const auto k = culled.find(pixel);
    // A pixel absent from one map counts as 0 there, so missing and surplus coverage are both
    // measured. For example, 64 against no entry gives a difference of 64 and fails.
    const int difference = std::abs((w == whole.end() ? 0 : w->second) - (k == culled.end() ? 0 : k->second));
    worst = std::max(worst, difference);
    if (difference > 8)
      ADD_FAILURE() << "row " << pixel.first << " column " << pixel.second << ": " << (w == whole.end() ? 0 : w->second)
                    << " against " << (k == culled.end() ? 0 : k->second);
  }
  EXPECT_LE(worst, 8);
}

// For paths short enough to be stroked whole: the path is its own reference, and the two runs
// differ only in the area given to the widener.
Case Same(const char* name, Path path, float width, const StrokeParameters& style) {
  return Case{name, path, path, width, style, style};
}

// Takes the style by value, so the caller's copy keeps its offset.
StrokeParameters WithOffset(StrokeParameters style, float offset) {
  style.dashOffset = offset;
  return style;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StrokeCullingTest,
    testing::Values(Case{"CurveSwingingFarOutAndBack",
                         [](GeometrySink& s) {
                           // The control points pull the curve far out to the right and then to
                           // the left, while both ends lie inside the area. Culling must drop the
                           // distant swings and still keep the stretches that cross the area.
                           s.BeginFigure(P(5, 5));
                           s.CurveTo(P(4000, 30), P(-4000, 40), P(60, 60));
                           s.EndFigure();
                         },
                         [](GeometrySink& s) {
                           s.BeginFigure(P(5, 5));
                           DensePolyline(s, P(5, 5), P(4000, 30), P(-4000, 40), P(60, 60));
                           s.EndFigure();
                         },
                         3.0f, Style(LineJoin::Round, LineCap::Flat), Style(LineJoin::Round, LineCap::Flat)},
                    Same(
                        "WidePenJustOutside",
                        [](GeometrySink& s) {
                          // All control points have y between -9 and -5, so the centre line stays
                          // above the area. Half the width is 7, however, and near x = 4 the curve
                          // rises to about y = -6.4, so the stroke's edge reaches about 0.6 into
                          // the first row. Culling by the centre line alone would lose it.
                          s.BeginFigure(P(-20, -7));
                          s.CurveTo(P(20, -5), P(40, -9), P(90, -6));
                          s.EndFigure();
                        },
                        14.0f, Style(LineJoin::Round, LineCap::Round)),
                    // From x = -4000 to 4000: the stretch inside starts 4000 units, 400 periods, into the
                    // pattern; the reference starts there with the offset that has.
                    Case{"DashedLineAcross",
                         [](GeometrySink& s) {
                           s.BeginFigure(P(-4000, 20));
                           s.LineTo(P(4000, 20));
                           s.EndFigure();
                         },
                         [](GeometrySink& s) {
                           // This line starts 3980 units further along than the culled one, hence
                           // the offset of 3980. That is 398 whole periods of 10, so a dash begins
                           // exactly at x = -20.
                           s.BeginFigure(P(-20, 20));
                           s.LineTo(P(90, 20));
                           s.EndFigure();
                         },
                         2.0f, Style(LineJoin::Miter, LineCap::Flat, {6, 4}),
                         WithOffset(Style(LineJoin::Miter, LineCap::Flat, {6, 4}), 3980)},
                    // The vertex lies beyond the pen's half width from the area, its miter reaches in.
                    Same(
                        "DashedMiterSpikeFromOutside",
                        [](GeometrySink& s) {
                          // The two legs are about 51 long each, so the first dash of 1000 covers
                          // the whole path. The stroke goes through the dashing code, yet the
                          // corner lies within a dash and gets its join.
                          s.BeginFigure(P(20, 40));
                          s.LineTo(P(32, -10));
                          s.LineTo(P(44, 40));
                          s.EndFigure();
                        },
                        6.0f, Style(LineJoin::Miter, LineCap::Flat, {1000, 1})),
                    Case{"SquareCapsOfDashesAtTheEdge",
                         [](GeometrySink& s) {
                           s.BeginFigure(P(-3000, -2));
                           s.LineTo(P(3000, -2));
                           s.EndFigure();
                         },
                         [](GeometrySink& s) {
                           // The start lies 2960 units further along than the culled line's, which
                           // is 370 whole periods of 8. Square caps add the half width of 2 at
                           // both ends, so dashes of 3 are drawn 7 long with gaps of 1 between
                           // them.
                           s.BeginFigure(P(-40, -2));
                           s.LineTo(P(100, -2));
                           s.EndFigure();
                         },
                         4.0f, Style(LineJoin::Miter, LineCap::Square, {3, 5}),
                         WithOffset(Style(LineJoin::Miter, LineCap::Square, {3, 5}), 2960)}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

std::size_t PointCount(const PolygonRecorder& recorder) {
  std::size_t count = 0;
  for (const auto& polygon : recorder.polygons) count += polygon.points.size();
  return count;
}

// The outline of paths whose exact outline would take millions of points.
TEST(StrokeCullingBoundTest, FarAwayGeometryCostsNoMoreThanWhatReachesTheArea) {
  // An area of page size with a margin of one unit on the left and top.
  const Rect<float> page(-1, -1, 597, 843);
  const struct {
    const char* what;
    Path path;
    StrokeParameters style;
  } cases[] = {
      {"curve with a control point 5e13 away",
       [](GeometrySink& s) {
         // Eight copies of the same figure, so the limit on points applies to their sum and a
         // costly curve counts eight times.
         for (int i = 0; i < 8; ++i) {
           s.BeginFigure(P(10, 10));
           s.CurveTo(P(100, 383), P(5, 100), P(51184700950182.9f, 681));
           s.EndFigure();
         }
       },
       Style(LineJoin::Miter, LineCap::Flat)},
      {"dashed line across 1e13",
       [](GeometrySink& s) {
         // Two lines of about 2e13 each with a period of 20 make some 2e12 dashes. Walking the
         // pattern from the start would not end in reasonable time; the dasher has to skip to the
         // part near the page.
         s.BeginFigure(P(-1e13f, 100));
         s.LineTo(P(1e13f, 700));
         s.LineTo(P(-1e13f, 300));
         s.EndFigure();
       },
       Style(LineJoin::Miter, LineCap::Flat, {10, 10})},
      {"dashed far-away curve",
       [](GeometrySink& s) {
         // Combines both difficulties: a curve that reaches about 1e12 away, and a short pattern
         // whose position depends on the length of the curve travelled before it returns.
         s.BeginFigure(P(300, 300));
         s.CurveTo(P(3e12f, -3e12f), P(-3e12f, 4e12f), P(310, 310));
         s.EndFigure();
       },
       Style(LineJoin::Round, LineCap::Round, {2, 1})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto source = NewShared<Geometry>();
    c.path(*source);
    auto recorder = std::make_shared<PolygonRecorder>();
    source->SendToSink(Graphics::CreateWidener(0.25f, 1.4f, c.style, recorder, page));
    // Guards against the cheap way to meet the upper limit, which is to cull everything.
    EXPECT_GT(PointCount(*recorder), 0u);
    // A page's worth of dashes and chords, not the millions the whole outline takes.
    EXPECT_LT(PointCount(*recorder), 200000u);
  }
}

TEST(StrokeCullingBoundTest, AStripClipperReplacesCurvesBeyondItByTheirChords) {
  auto recorder = std::make_shared<PolygonRecorder>();
  Graphics::StripClipper clipper(0, -100.0f, 100.0f, 0.25f, recorder);
  clipper.BeginFigure(P(0, 0));
  // Leaves the strip by an enormous distance and comes back to (50, 50). Flattening error falls
  // with the square of the number of chords, so even chords at a tolerance of 0.25 would run into
  // the millions.
  clipper.CurveTo(P(3e13f, 5), P(-2e13f, 9e12f), P(50, 50));
  // Starts inside the strip and ends at x = 3e9, so the closing edge has to be clipped on its way
  // back as well.
  clipper.CurveTo(P(1e9f, 0), P(2e9f, 5), P(3e9f, 50));
  clipper.EndFigureClose();
  ASSERT_EQ(recorder->polygons.size(), 1u);
  EXPECT_LT(recorder->polygons[0].points.size(), 5000u);
  // Replacing distant parts by chords must not weaken the clipping: each point still lies within
  // the strip, bounds included.
  for (const P& p : recorder->polygons[0].points) {
    EXPECT_GE(p.x, -100.0f);
    EXPECT_LE(p.x, 100.0f);
  }
}

TEST(DashShareTest, PatternsFarBelowThePixelDrawSolidWithTheirShareOfDashes) {
  // The expected share is dash length over pattern length: 0.02 / (0.02 + 0.06) = 0.25. An odd
  // list is run through twice with the roles swapped, so 0.05, 0.05, 0.1 gives (0.05 + 0.1 + 0.05)
  // / 0.4 = 0.5. With -1 left out, 0.03 and 0.01 give 0.75.
  const struct {
    std::vector<float> dashes;
    std::optional<float> share;
  } cases[] = {
      {{0.02f, 0.06f}, 0.25f},      {{0.1f}, 0.5f},  // an odd count: dash and gap take turns
      {{0.05f, 0.05f, 0.1f}, 0.5f}, {{-1.0f, 0.03f, 0.01f}, 0.75f},  // negative entries are left out
      {{0.0f, 0.2f}, 0.0f},         {{10.0f, 10.0f}, std::nullopt},  // dashed as it is
      {{0.0f, 0.0f}, std::nullopt},  // no pattern: solid, fully covered
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<float> share = Graphics::Dasher::SolidShare(0.25f, c.dashes);
    // Presence is compared before the value because no share and a share of 0 mean different
    // things: the first leaves the pattern to be handled as usual, the second means there are no
    // dashes to see.
    ASSERT_EQ(share.has_value(), c.share.has_value());
    if (share) {
      EXPECT_FLOAT_EQ(*share, *c.share);
    }
  }
}

TEST(DashShareTest, TheRenderTargetDrawsSuchAStrokeWithThatCoverage) {
  auto bitmap = NewShared<Graphics::Bitmap>(Graphics::Size<int>(40, 12), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, 0x00000000u);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  auto brush = NewShared<Graphics::SolidBrush>(0xFFFFFFFFu);
  target.BeginPaint();
  // The line is 2e9 long with a period of 0.08, some 25 billion dashes if they were drawn one by
  // one. At width 8 around y = 6 the stroke covers rows 2 to 9, so row 6 lies well inside it and
  // row 0 outside.
  target.StrokeLine(P(-1e9f, 6), P(1e9f, 6), brush, 8.0f, Style(LineJoin::Miter, LineCap::Flat, {0.02f, 0.06f}));
  EXPECT_TRUE(target.EndPaint());
  EXPECT_FLOAT_EQ(brush->GetOpacity(), 1.0f) << "the caller's brush is left as it was";
  const Graphics::LockedData data = bitmap->Lock(nullptr, Graphics::LockMode::Read);
  // The brush is opaque white, so the alpha byte shows the coverage directly: a share of 0.25 of
  // 255 is about 64.
  const std::uint32_t middle = PixelTest::PixelAt(data, Graphics::PixelFormat::PARGB32, 20, 6);
  const std::uint32_t outside = PixelTest::PixelAt(data, Graphics::PixelFormat::PARGB32, 20, 0);
  bitmap->Unlock();
  // A quarter of full coverage, give or take the rounding of the opacity.
  EXPECT_NEAR(static_cast<int>(middle >> 24), 64, 2);
  EXPECT_EQ(outside, 0u);
}

}  // namespace
}  // namespace stroke_culling_test
