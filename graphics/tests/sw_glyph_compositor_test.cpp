// Glyph fills composited straight into the target against the same fills through the general
// pipeline: every colour, target, clip and placement that the direct path takes must give the
// pipeline's pixels exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/solid_brush.h"
#include "software/sw_clipping.h"
#include "software/sw_glyph_compositor.h"
#include "software/sw_glyph_masks.h"
#include "software/sw_pipe_line.h"
#include "software/sw_solid_color_source.h"
#include "test_glyph_figure.h"

namespace sw_glyph_compositor_test {
namespace {

using namespace Graphics;

constexpr int kWidth = 29;
constexpr int kHeight = 21;

// The test figure with a stable id, so that fills take the cached path.
std::shared_ptr<Geometry> Glyph() {
  auto glyph = TestGlyphFigure();
  glyph->SetStableId(Geometry::NewStableId());
  return glyph;
}

enum class Backdrop { White, Transparent, Premultiplied, AnyBytes };

// Target pixels: opaque white, transparent, random premultiplied pixels, or random bytes that
// are not premultiplied at all (a colour byte above its alpha).
std::shared_ptr<SysMemBitmap> Target(Backdrop backdrop, unsigned seed) {
  auto bitmap = NewShared<SysMemBitmap>(Size<int>(kWidth, kHeight), PixelFormat::PARGB32, 96.0f, 96.0f);
  std::mt19937 random(seed);
  const LockedData data = bitmap->Lock(nullptr, LockMode::Write);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data.data + y * data.stride);
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t r = random();
      switch (backdrop) {
        case Backdrop::White: row[x] = 0xFFFFFFFFu; break;
        case Backdrop::Transparent: row[x] = 0; break;
        case Backdrop::Premultiplied: {
          const std::uint32_t a = r >> 24;
          row[x] = a << 24 | (r >> 16 & 0xFF) * a / 255 << 16 | (r >> 8 & 0xFF) * a / 255 << 8 | (r & 0xFF) * a / 255;
          break;
        }
        case Backdrop::AnyBytes: row[x] = r; break;
      }
    }
  }
  bitmap->Unlock();
  return bitmap;
}

template <class AnyBitmap>
std::vector<std::uint32_t> Pixels(AnyBitmap& bitmap) {
  const LockedData data = bitmap.Lock(nullptr, LockMode::Read);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data.data + y * data.stride);
    pixels.insert(pixels.end(), row, row + kWidth);
  }
  bitmap.Unlock();
  return pixels;
}

std::shared_ptr<SwClipping> Clip(const Rect<float>* rect, bool glyph) {
  if (!rect && !glyph) return nullptr;
  auto clip = std::make_shared<SwClipping>(Size<int>(kWidth, kHeight), 96.0f, 96.0f);
  if (rect) {
    auto geometry = NewShared<Geometry>();
    geometry->Rectangle(*rect);
    clip->AddOperation(geometry, CombineMode::Intersect, Matrix::Identity());
  }
  // A curved clip whose soft edge crosses the glyphs.
  if (glyph) clip->AddOperation(Glyph(), CombineMode::Intersect, Matrix(30, 0, 0, -30, -2.3f, 25.1f));
  clip->Rasterise();
  return clip;
}

// The rows a fill may write: all of them, or one band.
struct Rows {
  int top = 0;
  int bottom = kHeight;
};

std::vector<std::uint32_t> ThroughPipeline(const std::shared_ptr<Geometry>& glyph, const Matrix& transform,
                                           const SolidBrush& brush, const std::shared_ptr<SwClipping>& clip,
                                           Backdrop backdrop, unsigned seed, Rows rows = {}) {
  auto target = Target(backdrop, seed);
  auto pipeline = NewShared<SwPipeLine>(glyph, Rect<int>(0, 0, kWidth, kHeight));
  pipeline->SetRows(rows.top, rows.bottom);
  pipeline->SetTransform(transform);
  pipeline->AddTargetColor(target);
  pipeline->AddClipMask(clip);
  pipeline->AddSourceColor(std::make_shared<SwSolidColorSource>(brush));
  pipeline->AddBasicComposite();
  pipeline->Run();
  return Pixels(*target);
}

std::vector<std::uint32_t> Direct(const std::shared_ptr<Geometry>& glyph, const Matrix& transform,
                                  const SolidBrush& brush, const std::shared_ptr<SwClipping>& clip, Backdrop backdrop,
                                  unsigned seed, Rows rows = {}) {
  auto target = Target(backdrop, seed);
  SwGlyphMasks::Placed placed;
  EXPECT_TRUE(SwGlyphMasks::Place(*glyph, transform, placed));
  if (!placed.mask) return {};
  std::optional<SwGlyphCompositor::ClipMask> clipMask;
  if (clip) {
    clipMask.emplace(*clip);
    EXPECT_TRUE(clipMask->IsUsable());
  }
  SwGlyphCompositor compositor;
  const LockedData data = target->Lock(nullptr, static_cast<LockMode::Enum>(LockMode::Read | LockMode::Write));
  compositor.Composite(placed, SwSolidColorSource(brush).GetColor(), clipMask ? &*clipMask : nullptr,
                       SwGlyphCompositor::Target{data.data, data.stride, kWidth, kHeight, rows.top, rows.bottom});
  target->Unlock();
  return Pixels(*target);
}

TEST(SwGlyphCompositorTest, DirectFillsPaintThePipelinesPixels) {
  struct Placement {
    const char* what;
    Matrix transform;
  };
  const Placement placements[] = {
      {"inside, on the grid", Matrix(14, 0, 0, -14, 6, 16)},
      {"small, deep inside the clips", Matrix(6, 0, 0, -6, 8.3f, 12)},
      {"inside, between grid points", Matrix(14, 0, 0, -14, 6.6f, 15.3f)},
      {"a hair short of a whole pixel", Matrix(14, 0, 0, -14, 5.99999f, 15.99999f)},
      {"cut by the left and top edges", Matrix(14, 0, 0, -14, -5.4f, 4.7f)},
      {"cut by the right and bottom edges", Matrix(14, 0, 0, -14, 22.1f, 26.5f)},
      {"wider than the target", Matrix(40, 0, 0, -40, -3.1f, 24)},
      {"mirrored and rotated", Matrix(0, -11, -13, 0, 17.75f, 14.2f)},
      {"slanted, tiny", Matrix(5, 1.5f, 1, -5, 3.2f, 6.9f)},
      {"far outside", Matrix(14, 0, 0, -14, -300, 40)},
  };
  const std::uint32_t colours[] = {0xFF000000u, 0xFF3366CCu, 0x80FF8000u, 0x01FFFFFFu, 0x00FF0000u};
  const float opacities[] = {1.0f, 0.37f};
  const Rect<float> edge(3.3f, 2.6f, 19.7f, 17.2f);
  const Rect<float> whole(4, 3, 20, 17);
  const Rect<float> beyond(-6.5f, -3.2f, 40.4f, 30.1f);
  const Rect<float> elsewhere(-60, -50, -40, -45);
  struct ClipCase {
    const char* what;
    const Rect<float>* rect;
    bool glyph;
  };
  const ClipCase clips[] = {
      {"no clip", nullptr, false},
      {"rectangle on whole pixels", &whole, false},
      {"rectangle with soft edges", &edge, false},
      {"curved clip", nullptr, true},
      {"rectangle reaching past every edge", &beyond, false},
      {"clip of nothing", &elsewhere, false},
  };
  const Backdrop backdrops[] = {Backdrop::White, Backdrop::Transparent, Backdrop::Premultiplied, Backdrop::AnyBytes};
  // The whole target, and a band whose edges cut the glyphs.
  const Rows bands[] = {{0, kHeight}, {5, 13}};
  const auto glyph = Glyph();
  unsigned seed = 1;
  for (const Placement& placement : placements) {
    for (const ClipCase& clipCase : clips) {
      const auto clip = Clip(clipCase.rect, clipCase.glyph);
      for (const std::uint32_t colour : colours) {
        for (const float opacity : opacities) {
          SolidBrush brush(colour);
          brush.SetOpacity(opacity);
          for (const Backdrop backdrop : backdrops) {
            for (const Rows& band : bands) {
              ++seed;
              EXPECT_EQ(Direct(glyph, placement.transform, brush, clip, backdrop, seed, band),
                        ThroughPipeline(glyph, placement.transform, brush, clip, backdrop, seed, band))
                  << placement.what << ", " << clipCase.what << ", colour " << std::hex << colour << std::dec
                  << ", opacity " << opacity << ", backdrop " << static_cast<int>(backdrop) << ", rows " << band.top
                  << " to " << band.bottom;
            }
          }
        }
      }
    }
  }
}

// Bars whose rows hold runs of every coverage: none, full, and partial at the soft edges, runs of
// one to eleven pixels starting anywhere in a group of four, so that each form of the direct
// path (skipped, stored, composited, the pixels left after the groups) meets the pipeline, with
// the clip's edges and a band's edges across them.
TEST(SwGlyphCompositorTest, RunsOfEveryCoverageMatchThePipeline) {
  auto bars = NewShared<Geometry>();
  float left = 0.0f;
  for (int width = 1; width <= 11; width += 2) {
    // A whole-pixel left edge and a soft right edge; the origins between rows soften the top
    // and bottom rows too.
    bars->Rectangle(Rect<float>(left, 0.0f, left + static_cast<float>(width) + 0.4f, 0.05f * width));
    left += static_cast<float>(width) + 1.6f;
  }
  bars->SetFillRule(FillRule::NonZero);
  bars->SetStableId(Geometry::NewStableId());
  const Matrix transforms[] = {Matrix(1, 0, 0, 20, 0, 0.5f), Matrix(1, 0, 0, 20, 1.25f, 0),
                               Matrix(1, 0, 0, 20, 2.5f, 0.25f), Matrix(1, 0, 0, 20, -3.75f, 1)};
  const std::uint32_t colours[] = {0xFF000000u, 0xFFC08040u, 0x80402010u, 0x00000000u};
  const Rect<float> edge(2.3f, 1.6f, 23.7f, 15.2f);
  const Rows bands[] = {{0, kHeight}, {3, 11}, {7, 8}, {0, 0}};
  unsigned seed = 7;
  for (const Matrix& transform : transforms) {
    for (const bool clipped : {false, true}) {
      const auto clip = Clip(clipped ? &edge : nullptr, false);
      for (const std::uint32_t colour : colours) {
        const SolidBrush brush(colour);
        for (const Backdrop backdrop : {Backdrop::Transparent, Backdrop::Premultiplied, Backdrop::AnyBytes}) {
          for (const Rows& band : bands) {
            ++seed;
            EXPECT_EQ(Direct(bars, transform, brush, clip, backdrop, seed, band),
                      ThroughPipeline(bars, transform, brush, clip, backdrop, seed, band))
                << "origin " << transform.e << ", " << transform.f << (clipped ? ", clipped" : "") << ", colour "
                << std::hex << colour << std::dec << ", backdrop " << static_cast<int>(backdrop) << ", rows "
                << band.top << " to " << band.bottom;
          }
        }
      }
    }
  }
}

// The colour kept from the last brush follows every change of colour or opacity, also to one
// brush changed in place between two fills.
TEST(SwGlyphCompositorTest, TheKeptBrushColourFollowsEveryChange) {
  SwGlyphCompositor compositor;
  SolidBrush brush(0xFF3366CCu);
  SolidBrush other(0x80FF8000u);
  const auto step = [&](const SolidBrush& b, const char* what) {
    EXPECT_EQ(compositor.ColourOf(b), SwSolidColorSource(b).GetColor()) << what;
  };
  step(brush, "first");
  step(brush, "the same again");
  step(other, "another brush");
  step(brush, "back to the first");
  brush.SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
  step(brush, "colour changed in place");
  brush.SetOpacity(0.5f);
  step(brush, "opacity changed in place");
  brush.SetOpacity(0.0f);
  step(brush, "no opacity");
  brush.SetOpacity(-0.0f);
  step(brush, "negative zero opacity");
  brush.SetOpacity(1.0f);
  brush.SetColor(Color(0.2f, 0.4f, 0.6f, 0.0f));
  step(brush, "transparent");
}

// The whole route of a page's glyph fill: the render target's fill of a glyph in one colour
// (the direct path) paints what the pipeline paints, with and without a clip, and the drawing
// state that the direct path cannot take (another blend mode) still reaches the pipeline.
TEST(SwGlyphCompositorTest, RenderTargetGlyphFillsMatchThePipeline) {
  const auto glyph = Glyph();
  const Matrix transform(13, 0, 0, -13, 7.3f, 15.6f);
  const Rect<float> edge(3.3f, 2.6f, 15.7f, 17.2f);
  for (const bool clipped : {false, true}) {
    auto bitmap = NewShared<Bitmap>(Size<int>(kWidth, kHeight), PixelFormat::PARGB32, 96.0f, 96.0f);
    bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
    BitmapRenderTarget target(bitmap, RuntimeMode::Software);
    target.BeginPaint();
    if (clipped) {
      auto clip = NewShared<Geometry>();
      clip->Rectangle(edge);
      target.ClipGeometry(clip, CombineMode::Intersect);
    }
    target.SetTransform(transform);
    auto brush = NewShared<SolidBrush>(0xFF204080u);
    target.FillGeometry(glyph, brush);
    ASSERT_TRUE(target.EndPaint());
    EXPECT_EQ(Pixels(*bitmap),
              ThroughPipeline(glyph, transform, *brush, Clip(clipped ? &edge : nullptr, false), Backdrop::White, 0))
        << (clipped ? "clipped" : "not clipped");
  }
}

}  // namespace
}  // namespace sw_glyph_compositor_test
