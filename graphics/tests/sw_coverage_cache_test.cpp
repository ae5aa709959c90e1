// Fills of figures with a stable id, which take exact-area coverage from the program-wide mask
// cache, against the same fills rasterised directly with 32 x 32 samples; where their origins go;
// figures too large for a kept mask; and the cache's least-recently-used budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/solid_brush.h"
#include "pixel_test_helpers.h"
#include "software/sw_coverage_cache.h"
#include "software/sw_outline_coverage.h"
#include "software/sw_pipe_line.h"
#include "test_glyph_figure.h"

namespace sw_coverage_cache_test {
namespace {

using namespace Graphics;

constexpr int kWidth = 24;
constexpr int kHeight = 16;

std::shared_ptr<Geometry> Glyph() { return TestGlyphFigure(); }

// The shape plane of one fill of `geometry` under `transform`.
std::vector<std::uint8_t> Fill(const std::shared_ptr<Geometry>& geometry, const Matrix& transform) {
  auto plane = NewShared<SysMemBitmap>(Size<int>(kWidth, kHeight), PixelFormat::Alpha8, 96.0f, 96.0f);
  LockedData data = plane->Lock(nullptr, LockMode::Write);
  for (int y = 0; y < kHeight; ++y) std::fill_n(data.data + y * data.stride, kWidth, std::uint8_t{0});
  plane->Unlock();
  auto pipeline = NewShared<SwPipeLine>(geometry, Rect<int>(0, 0, kWidth, kHeight));
  pipeline->SetTransform(transform);
  pipeline->AddTargetShape(plane);
  pipeline->AddShapeFill();
  pipeline->Run();
  std::vector<std::uint8_t> pixels;
  data = plane->Lock(nullptr, LockMode::Read);
  for (int y = 0; y < kHeight; ++y)
    pixels.insert(pixels.end(), data.data + y * data.stride, data.data + y * data.stride + kWidth);
  plane->Unlock();
  return pixels;
}

// The same figures once with a stable id (cached) and once as a copy, which has none (direct).
struct Pair {
  std::shared_ptr<Geometry> cached;
  std::shared_ptr<Geometry> direct;
};

Pair MakePair(bool fine) {
  Pair pair{Glyph(), nullptr};
  pair.cached->SetFineCoverage(fine);
  pair.cached->SetStableId(Geometry::NewStableId());
  pair.direct = NewShared<Geometry>(*pair.cached);
  return pair;
}

TEST(SwCoverageCacheTest, ACopyHasNoStableIdAndIdsAreFreshAndNotZero) {
  const Pair pair = MakePair(false);
  EXPECT_NE(pair.cached->GetStableId(), 0u);
  EXPECT_EQ(pair.direct->GetStableId(), 0u);
  EXPECT_NE(Geometry::NewStableId(), Geometry::NewStableId());
}

// The largest difference between two planes.
int Farthest(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int farthest = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) farthest = std::max(farthest, std::abs(a[i] - b[i]));
  return farthest;
}

TEST(SwCoverageCacheTest, CachedFillsOnTheGlyphGridMatchFineDirectFills) {
  struct Case {
    const char* what;
    Matrix transform;
    bool inked;
  };
  // Origins on the grid cached fills use: quarter pixels across, whole rows.
  const Case cases[] = {
      {"inside, quarter phases", Matrix(12, 0, 0, -12, 3.25f, 12), true},
      {"inside, whole pixels", Matrix(12, 0, 0, -12, 6, 13), true},
      {"cut by the left and top edges", Matrix(12, 0, 0, -12, -3.75f, 4), true},
      {"cut by the right and bottom edges", Matrix(12, 0, 0, -12, 17.5f, 19), true},
      {"mirrored and wide", Matrix(-20, 0, 0, 14, 22.0f, 0), true},
      {"rotated", Matrix(0, 10, 10, 0, 2.25f, 3.0f), true},
      {"entirely outside", Matrix(12, 0, 0, -12, -40.0f, 8.0f), false},
  };
  for (const Case& c : cases) {
    const Pair pair = MakePair(true);
    const std::vector<std::uint8_t> direct = Fill(pair.direct, c.transform);
    EXPECT_EQ(std::count(direct.begin(), direct.end(), 0) != static_cast<long>(direct.size()), c.inked) << c.what;
    // Twice: the first fill makes the mask, the second takes it from the cache. The direct fill
    // counts samples of flattened curves, which miss an exact area by a few levels; an origin a
    // quarter pixel off would miss it by some sixty.
    EXPECT_LE(Farthest(Fill(pair.cached, c.transform), direct), 20) << c.what;
    EXPECT_EQ(Fill(pair.cached, c.transform), Fill(pair.cached, c.transform)) << c.what;
  }
}

TEST(SwCoverageCacheTest, ExactAreasOfKnownShares) {
  // Squares of one pixel cut at fractions of it: the paint is 256 times the share, at most 255.
  struct Case {
    const char* what;
    Rect<float> rect;
    int paint;
  };
  const Case cases[] = {
      {"a whole pixel", Rect<float>(2, 3, 3, 4), 255},
      {"half a pixel across", Rect<float>(2, 3, 2.5f, 4), 128},
      {"a quarter down", Rect<float>(2, 3, 3, 3.25f), 64},
      {"three eighths", Rect<float>(2, 3, 2.375f, 4), 96},
  };
  for (const Case& c : cases) {
    auto square = NewShared<Geometry>();
    square->Rectangle(c.rect);
    square->SetFillRule(FillRule::NonZero);
    square->SetStableId(Geometry::NewStableId());
    const std::vector<std::uint8_t> plane = Fill(square, Matrix::Identity());
    EXPECT_EQ(plane[3 * kWidth + 2], c.paint) << c.what;
    EXPECT_EQ(std::count(plane.begin(), plane.end(), 0), kWidth * kHeight - 1) << c.what;
  }
}

TEST(SwCoverageCacheTest, OriginsGoDownToAQuarterAcrossAndAWholeRow) {
  const Pair pair = MakePair(false);
  const auto at = [&](float e, float f) { return Fill(pair.cached, Matrix(12, 0, 0, -12, e, f)); };
  EXPECT_EQ(at(3.2f, 12.9f), at(3, 12));
  EXPECT_EQ(at(3.49f, 12.5f), at(3.25f, 12));
  EXPECT_NE(at(3.25f, 12), at(3, 12));
  EXPECT_NE(at(3, 13), at(3, 12));
  // An origin a hair short of the grid, as single-precision arithmetic leaves whole positions.
  EXPECT_EQ(at(2.99999f, 12.99999f), at(3, 13));
}

TEST(SwCoverageCacheTest, OneMaskPerSizeAndPhase) {
  SwCoverageCache& cache = SwCoverageCache::Instance();
  const Pair pair = MakePair(false);
  const std::size_t before = cache.GetCount();
  Fill(pair.cached, Matrix(12, 0, 0, -12, 3, 12));
  Fill(pair.cached, Matrix(12, 0, 0, -12, 9, 14));  // same phase elsewhere
  EXPECT_EQ(cache.GetCount(), before + 1);
  Fill(pair.cached, Matrix(12, 0, 0, -12, 3.5f, 12));
  Fill(pair.cached, Matrix(13, 0, 0, -13, 3, 12));
  EXPECT_EQ(cache.GetCount(), before + 3);
  // Fills too large for a mask are measured alike for the fill alone and kept nowhere.
  const Pair large = MakePair(false);
  const std::vector<std::uint8_t> measured = Fill(large.cached, Matrix(600, 0, 0, -600, -125, 300));
  EXPECT_NE(std::count(measured.begin(), measured.end(), 0), kWidth * kHeight);
  EXPECT_LE(Farthest(measured, Fill(large.direct, Matrix(600, 0, 0, -600, -125, 300))), 20);
  EXPECT_EQ(cache.GetCount(), before + 3);
}

// A thin stem's paint does not depend on the figures beside it: alone, and as one of 40 figures
// of a geometry too large for a kept mask (wide, or too many pixels), drawn straight, inside a
// layer, under a clip and in a band of rows, it paints the same pixels.
TEST(SwCoverageCacheTest, AThinStemPaintsAloneAsAmongFortyFigures) {
  constexpr int kPageWidth = 700, kPageHeight = 300;
  const Rect<float> stem(10.3f, 20.0f, 10.55f, 280.0f);
  const auto stems = [&](float dx, float dy) {
    auto geometry = NewShared<Geometry>();
    for (int i = 0; i < 40; ++i) {
      const float x = stem.left + dx * static_cast<float>(i), y = stem.top + dy * static_cast<float>(i % 2);
      geometry->Rectangle(Rect<float>(x, y, x + stem.right - stem.left + 0.05f * static_cast<float>(i % 3),
                                      y + stem.bottom - stem.top - 10.0f * static_cast<float>(i % 2)));
    }
    return geometry;
  };
  const struct {
    const char* what;
    std::shared_ptr<Geometry> among;
  } geometries[] = {{"40 stems 680 pixels wide", stems(17.0f, 0.0f)},
                    {"40 stems in 400 x 260 pixels", stems(10.0f, 3.0f)}};
  const struct {
    const char* what;
    bool layer, clip, band;
  } ways[] = {{"straight", false, false, false},
              {"inside a layer", true, false, false},
              {"under a clip", false, true, false},
              {"in a band of rows", false, false, true}};
  const auto draw = [&](std::shared_ptr<Geometry> geometry, bool layer, bool clip, bool band) {
    geometry->SetStableId(Geometry::NewStableId());
    auto bitmap = NewShared<Bitmap>(Size<int>(kPageWidth, kPageHeight), PixelFormat::PARGB32, 96.0f, 96.0f);
    bitmap->ColorFill(nullptr, 0xFF808080u);  // what a band leaves unwritten
    BitmapRenderTarget target(bitmap, RuntimeMode::Software);
    target.BeginPaint();
    if (band) target.SetWrittenRows(100, 180);
    target.Clear(Color(0xFFFFFFFFu));
    if (clip) target.ClipEllipse(Rect<float>(-400, -400, 1100, 700), CombineMode::Intersect);
    if (layer) target.BeginLayer(LayerParameters{Rect<float>(0, 0, kPageWidth, kPageHeight), 1.0f, false, false});
    target.FillGeometry(geometry, NewShared<SolidBrush>(0xFF000000u));
    if (layer) target.EndLayer();
    EXPECT_TRUE(target.EndPaint());
    return bitmap;
  };
  for (const auto& way : ways) {
    auto single = NewShared<Geometry>();
    single->Rectangle(stem);
    const auto alone = draw(single, way.layer, way.clip, way.band);
    // Exact area: a quarter pixel of ink in the stem's column.
    EXPECT_EQ(PixelTest::Pixel(*alone, 10, 150), 0xFFBFBFBFu) << way.what;
    for (const auto& geometry : geometries) {
      SCOPED_TRACE(testing::Message() << geometry.what << ", " << way.what);
      const auto among = draw(NewShared<Geometry>(*geometry.among), way.layer, way.clip, way.band);
      for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 8; x < 13; ++x) {
          ASSERT_EQ(PixelTest::Pixel(*alone, x, y), PixelTest::Pixel(*among, x, y)) << "at " << x << ", " << y;
        }
      }
    }
  }
}

// Coverage measured within a rectangle is the whole outline's coverage there.
TEST(SwCoverageCacheTest, CoverageWithinARectangleIsTheWholeCoverageThere) {
  const auto glyph = Glyph();
  const Matrix transform(40, 0, 0, -40, 0.25f, 0);
  const auto whole = MakeOutlineCoverage(*glyph, transform);
  ASSERT_NE(whole, nullptr);
  const Rect<int> areas[] = {Rect<int>(whole->left + 3, whole->top + 5, whole->left + 20, whole->top + 11),
                             Rect<int>(-1000, -1000, 1000, 1000),
                             Rect<int>(whole->left + 7, -1000, 1000, whole->top + 2)};
  for (const Rect<int>& area : areas) {
    const auto part = MakeOutlineCoverage(*glyph, transform, &area);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->left, std::max(area.left, whole->left));
    EXPECT_EQ(part->top, std::max(area.top, whole->top));
    for (int y = 0; y < part->height; ++y) {
      for (int x = 0; x < part->width; ++x) {
        const int wx = x + part->left - whole->left, wy = y + part->top - whole->top;
        ASSERT_EQ(part->paint[static_cast<std::size_t>(y * part->width + x)],
                  whole->paint[static_cast<std::size_t>(wy * whole->width + wx)]);
      }
    }
  }
  // Nothing of the outline inside: an empty mask.
  const Rect<int> beside(whole->left + whole->width + 5, whole->top, whole->left + whole->width + 9, whole->top + 4);
  const auto none = MakeOutlineCoverage(*glyph, transform, &beside);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->width * none->height, 0);
}

TEST(SwCoverageCacheTest, ThreadsMakingTheSameMasksAtOnceGetTheSamePixels) {
  const Pair pair = MakePair(true);
  const auto origin = [](int phase) { return Matrix(12, 0, 0, -12, 3 + (phase % 4) / 4.0f, 12 + phase / 4); };
  std::vector<std::vector<std::uint8_t>> expected;
  for (int phase = 0; phase < 16; ++phase) expected.push_back(Fill(pair.cached, origin(phase)));
  // Every mask is made again, by four threads at once.
  SwCoverageCache::Instance().Clear();
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < 16; ++i) {
          const int phase = (i + t * 5) % 16;
          if (Fill(pair.cached, origin(phase)) != expected[static_cast<std::size_t>(phase)]) ++mismatches;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

TEST(SwCoverageCacheTest, TheLeastRecentlyUsedMasksGoBeyondTheBudget) {
  const auto mask = [] {
    auto m = std::make_shared<SwCoverageMask>();
    m->width = m->height = 10;
    m->paint.assign(100, 1);
    return m;
  };
  const auto key = [](std::uint64_t id) {
    SwCoverageKey k;
    k.figures = id;
    return k;
  };
  SwCoverageCache cache(mask()->Bytes() * 2);
  cache.Insert(key(1), mask());
  cache.Insert(key(2), mask());
  ASSERT_NE(cache.Find(key(1)), nullptr);  // 1 is now the newer
  cache.Insert(key(3), mask());
  EXPECT_NE(cache.Find(key(1)), nullptr);
  EXPECT_EQ(cache.Find(key(2)), nullptr);
  EXPECT_NE(cache.Find(key(3)), nullptr);
  EXPECT_EQ(cache.GetCount(), 2u);
  EXPECT_EQ(cache.GetBytes(), mask()->Bytes() * 2);
  // Replacing a mask does not count it twice.
  cache.Insert(key(3), mask());
  EXPECT_EQ(cache.GetBytes(), mask()->Bytes() * 2);
  // Trimmed (as a renderer's budget trims it): the least recently used go first.
  ASSERT_NE(cache.Find(key(1)), nullptr);
  cache.TrimTo(mask()->Bytes() * 2 - 1);
  EXPECT_NE(cache.Find(key(1)), nullptr);
  EXPECT_EQ(cache.Find(key(3)), nullptr);
  cache.TrimTo(0);
  EXPECT_EQ(cache.GetCount(), 0u);
  EXPECT_EQ(cache.GetBytes(), 0u);
}

}  // namespace
}  // namespace sw_coverage_cache_test
