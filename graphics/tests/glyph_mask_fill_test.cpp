// A glyph mask laid with RenderTarget::FillGlyphMask against the same coverage laid as a bitmap's
// alpha shape mask under a fill of its rectangle: wherever the software target takes the mask
// it must paint that road's pixels exactly, and where it declines it must draw nothing, so that
// the caller's other road is the only drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "base/new_shared.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/glyph_mask.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/solid_brush.h"

namespace glyph_mask_fill_test {
namespace {

using namespace Graphics;

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// Every paint value the mask can hold shows up: none, full and the steps between.
GlyphMask AMask() {
  GlyphMask mask;
  // The offsets are relative to the position given when laying. At (12, 14) the mask covers
  // columns 9 to 21 and rows 7 to 15.
  mask.left = -3;
  mask.top = -7;
  mask.width = 13;
  mask.height = 9;
  // The fixed seed gives every call the same mask, so results can be compared between separate
  // draws.
  std::mt19937 random(5);
  for (int i = 0; i < mask.width * mask.height; ++i) {
    const std::uint32_t r = random() % 4;
    // About a quarter of the entries are forced to 0 and another quarter to 255, since random
    // bytes alone would seldom hit these two ends.
    mask.paint.push_back(r == 0 ? 0 : r == 1 ? 255 : static_cast<std::uint8_t>(random()));
  }
  return mask;
}

std::vector<std::uint32_t> Pixels(Bitmap& bitmap) {
  const LockedData data = bitmap.Lock(nullptr, LockMode::Read);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kHeight; ++y) {
    // The stride is in bytes and may be larger than the pixels of a row need, so each row is found
    // through it and only kWidth pixels are copied.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data.data + y * data.stride);
    pixels.insert(pixels.end(), row, row + kWidth);
  }
  bitmap.Unlock();
  return pixels;
}

using Step = std::function<void(RenderTarget&)>;

// A target over random premultiplied pixels, `setup` then `lay` drawn in one pass.
std::vector<std::uint32_t> Draw(const Step& setup, const Step& lay) {
  auto bitmap = NewShared<Bitmap>(Size<int>(kWidth, kHeight), PixelFormat::PARGB32, 96.0f, 96.0f);
  // Reseeding on every call gives each draw the same backdrop; any difference between two results
  // then comes from the drawing steps alone.
  std::mt19937 random(11);
  const LockedData data = bitmap->Lock(nullptr, LockMode::Write);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data.data + y * data.stride);
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t r = random(), a = r >> 24;
      // Each colour channel is scaled by alpha so that it never exceeds it, as premultiplied
      // pixels require. With alpha 128, a channel of 200 becomes 200 * 128 / 255 = 100.
      row[x] = a << 24 | (r >> 16 & 0xFF) * a / 255 << 16 | (r >> 8 & 0xFF) * a / 255 << 8 | (r & 0xFF) * a / 255;
    }
  }
  bitmap->Unlock();
  auto target = NewShared<BitmapRenderTarget>(bitmap, RuntimeMode::Software);
  target->BeginPaint();
  // Both steps run between one BeginPaint and EndPaint, so clips, transforms and modes set by
  // `setup` are still in force when `lay` draws.
  setup(*target);
  lay(*target);
  target->EndPaint();
  return Pixels(*bitmap);
}

// The coverage as a bitmap's alpha, laid as a shape mask under a fill of its rectangle.
void LayAsShapeMask(RenderTarget& target, const GlyphMask& mask, int x, int y, const std::shared_ptr<Brush>& brush) {
  auto pixels = NewShared<Bitmap>(Size<int>(mask.width, mask.height), PixelFormat::PARGB32, 96.0f, 96.0f);
  const LockedData data = pixels->Lock(nullptr, LockMode::Write);
  for (int row = 0; row < mask.height; ++row) {
    auto* line = reinterpret_cast<std::uint32_t*>(data.data + row * data.stride);
    // Multiplying by 0x01010101 copies the coverage byte into all four channels. That is
    // premultiplied white with the coverage as alpha: 0x40 becomes 0x40404040.
    for (int column = 0; column < mask.width; ++column)
      line[column] = mask.paint[row * mask.width + column] * 0x01010101u;
  }
  pixels->Unlock();
  const float left = static_cast<float>(x + mask.left), top = static_cast<float>(y + mask.top);
  auto shape = NewShared<BitmapBrush>(pixels);
  // A pure translation by whole pixels, with nearest neighbour sampling, lets each mask pixel fall
  // on exactly one target pixel, so the coverage arrives unblended.
  shape->SetTransform(Matrix(1, 0, 0, 1, left, top));
  shape->SetInterpolationMode(InterpolationMode::NearestNeighbor);
  // The saved state keeps the shape mask and the transform set here from leaking into later
  // drawing.
  target.PushState();
  target.SetShapeMask(shape, SoftMaskType::Alpha);
  // Dropping any transform from `setup` keeps the rectangle on the pixel grid, matching
  // FillGlyphMask, which ignores the transform too.
  target.SetTransform(Matrix());
  target.FillRectangle(
      Rect<float>(left, top, left + static_cast<float>(mask.width), top + static_cast<float>(mask.height)), brush);
  target.PopState();
}

std::shared_ptr<Geometry> Ellipse(const Rect<float>& rect) {
  auto geometry = NewShared<Geometry>();
  geometry->Ellipse(rect);
  return geometry;
}

// Every case draws the mask twice over equal backdrops, once directly and once as a shape mask,
// and demands identical pixels. The cases vary the brush, the position against the 40 by 30
// target, and the state that limits where pixels may land.
TEST(GlyphMaskFillTest, TheSoftwareTargetPaintsTheShapeMasksPixels) {
  const GlyphMask mask = AMask();
  const auto grey = NewShared<SolidBrush>(0xFF336699u);
  auto faint = NewShared<SolidBrush>(0xFFCC2200u);
  faint->SetOpacity(0.37f);
  struct Case {
    const char* what;
    int x, y;
    std::shared_ptr<Brush> brush;
    Step setup;
  };
  const Step none = [](RenderTarget&) {};
  // With the mask's offsets, (1, 2) starts at column -2 and row -5, (35, 33) runs on to column 47
  // and row 34, and (-40, 80) misses the target altogether.
  const Case cases[] = {
      {"inside", 12, 14, grey, none},
      {"a brush with opacity", 12, 14, faint, none},
      {"under a transform, which the mask ignores", 12, 14, grey,
       [](RenderTarget& t) { t.SetTransform(Matrix(2.5f, 0.3f, -0.2f, 1.7f, 3.25f, -1.5f)); }},
      {"past the left and top edges", 1, 2, grey, none},
      {"past the right and bottom edges", 35, 33, grey, none},
      {"wholly outside", -40, 80, grey, none},
      {"in a rectangle clip off the pixel grid", 12, 14, grey,
       [](RenderTarget& t) { t.ClipRectangle(Rect<float>(10.4f, 8.6f, 17.3f, 12.2f), CombineMode::Intersect); }},
      {"in a curved clip", 12, 14, grey,
       [](RenderTarget& t) { t.ClipGeometry(Ellipse(Rect<float>(6.3f, 5.1f, 19.7f, 13.9f)), CombineMode::Intersect); }},
      {"in a band of rows", 12, 14, faint, [](RenderTarget& t) { t.SetWrittenRows(9, 12); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // It starts as false, so only a true answer from FillGlyphMask can satisfy the check.
    bool laid = false;
    const auto direct = Draw(c.setup, [&](RenderTarget& t) { laid = t.FillGlyphMask(mask, c.x, c.y, c.brush); });
    // True means that the target took the mask, not that pixels changed: the case wholly outside
    // must report it as well.
    EXPECT_TRUE(laid);
    const auto reference = Draw(c.setup, [&](RenderTarget& t) { LayAsShapeMask(t, mask, c.x, c.y, c.brush); });
    EXPECT_EQ(direct, reference);
  }
  // Drawn at all: the mask changes the pixels where it lies.
  EXPECT_NE(Draw(none, [&](RenderTarget& t) { t.FillGlyphMask(mask, 12, 14, grey); }), Draw(none, none));
}

TEST(GlyphMaskFillTest, WhereTheTargetDeclinesNothingIsDrawn) {
  const GlyphMask mask = AMask();
  const auto grey = NewShared<SolidBrush>(0xFF336699u);
  const auto gradient = NewShared<GradientBrush>(NewShared<LinearGradient>(
      Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(0.0f, 0.0f), Point<float>(40.0f, 30.0f)));
  struct Case {
    const char* what;
    std::shared_ptr<Brush> brush;
    Step setup;
  };
  // Two of the cases' lambdas hold references to `layer` or `gradient`, so both must live until
  // the loop has finished.
  LayerParameters layer;
  layer.bound = Rect<float>(0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight));
  layer.opacity = 0.5f;
  // Each case departs in one respect from a plain solid fill: the brush, an opacity mask, the
  // blend mode or an open layer.
  const Case cases[] = {
      {"a gradient", gradient, [](RenderTarget&) {}},
      {"an opacity mask", grey, [&](RenderTarget& t) { t.SetOpacityMask(gradient, SoftMaskType::Luminosity); }},
      {"another blend mode", grey, [](RenderTarget& t) { t.SetBlendMode(BlendMode::Multiply); }},
      {"inside a layer", grey, [&](RenderTarget& t) { t.BeginLayer(layer); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool laid = true;
    const auto declined = Draw(c.setup, [&](RenderTarget& t) {
      laid = t.FillGlyphMask(mask, 12, 14, c.brush);
      // The layer has to be closed before painting ends. The call is made in every case, with or
      // without a layer, and the comparison draw makes it too, so the two runs differ only in the
      // FillGlyphMask call.
      t.EndLayer();
    });
    EXPECT_FALSE(laid);
    // The comparison keeps the same setup, because the state and the layer are part of what the
    // declined draw went through.
    EXPECT_EQ(declined, Draw(c.setup, [](RenderTarget& t) { t.EndLayer(); }));
  }
}

}  // namespace
}  // namespace glyph_mask_fill_test
