// A target that writes only some rows: drawn band by band, a scene comes out pixel for pixel as
// drawn whole, and a band leaves every other row as it was; a band target, whose bitmap holds only
// the band's rows, draws those rows as the whole drawing has them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "base/new_shared.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/layer_parameters.h"
#include "graphics/solid_brush.h"
#include "reference_scene.h"
#include "test_glyph_figure.h"

namespace written_rows_test {
namespace {

using namespace Graphics;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Glyphs (cached coverage) at fractional positions, a fine-coverage sliver, a knockout group
// over the band edges and fills under a clip: the paths whose rows come from different code.
void DrawTextLikeScene(RenderTarget& target) {
  target.BeginPaint();
  target.Clear(Color(0xFFFFFFFFu));
  auto glyph = TestGlyphFigure();
  glyph->SetStableId(0x5eed0066u);
  for (int i = 0; i < 40; ++i) {
    target.PushState();
    target.TranslateTransform(3.3f + 3.9f * static_cast<float>(i), 9.25f + 2.7f * static_cast<float>(i));
    target.ScaleTransform(11.0f, -11.0f);
    target.FillGeometry(glyph, NewShared<SolidBrush>(i % 3 ? 0xFF101010u : 0xC0A02020u));
    target.PopState();
  }
  auto sliver = NewShared<Geometry>();
  sliver->Rectangle(Rect<float>(4.0f, 3.0f, 4.2f, 117.0f));
  sliver->SetFineCoverage(true);
  target.FillGeometry(sliver, NewShared<SolidBrush>(0xFF0000FFu));
  target.BeginLayer(LayerParameters{Rect<float>(20.0f, 30.0f, 150.0f, 100.0f), 0.7f, false, true});
  target.FillEllipse(Rect<float>(25.0f, 35.0f, 95.0f, 95.0f), NewShared<SolidBrush>(0x8000C000u));
  target.FillEllipse(Rect<float>(70.0f, 33.0f, 145.0f, 98.0f), NewShared<SolidBrush>(0x80C000C0u));
  target.EndLayer();
  target.PushState();
  target.ClipEllipse(Rect<float>(100.0f, 5.0f, 155.0f, 60.0f), CombineMode::Intersect);
  target.FillRectangle(Rect<float>(90.0f, 0.0f, 160.0f, 70.0f), NewShared<SolidBrush>(0xFFFFA000u));
  target.PopState();
  target.EndPaint();
}

std::vector<std::uint32_t> Pixels(Bitmap& bitmap) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  bitmap.CopyToMemory(nullptr, pixels.data(), kWidth * 4, kWidth * 4);
  return pixels;
}

std::shared_ptr<Bitmap> Filled(std::uint32_t argb) {
  auto bitmap = NewShared<Bitmap>(Size<int>(kWidth, kHeight), PixelFormat::PARGB32, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, argb);
  return bitmap;
}

struct Scene {
  const char* name;
  std::function<void(RenderTarget&)> draw;
};

const Scene kScenes[] = {{"reference", ReferenceScene::DrawScene}, {"text-like", DrawTextLikeScene}};

TEST(WrittenRowsTest, BandsOfAnyHeightGiveTheWholeDrawingsPixels) {
  for (const Scene& scene : kScenes) {
    auto whole = Filled(0);
    BitmapRenderTarget wholeTarget(whole, RuntimeMode::Software);
    scene.draw(wholeTarget);
    const std::vector<std::uint32_t> expected = Pixels(*whole);
    for (const int band : {1, 3, 8, 17, 64, 119, 500}) {
      SCOPED_TRACE(testing::Message() << scene.name << ", bands of " << band << " rows");
      auto banded = Filled(0);
      BitmapRenderTarget target(banded, RuntimeMode::Software);
      for (int top = 0; top < kHeight; top += band) {
        target.SetWrittenRows(top, top + band);
        scene.draw(target);
      }
      EXPECT_EQ(Pixels(*banded), expected);
    }
  }
}

TEST(WrittenRowsTest, ABandLeavesTheOtherRowsAndAllRowsAreWrittenAgainAfterwards) {
  constexpr std::uint32_t kUntouched = 0xFF123456u;
  for (const Scene& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    auto whole = Filled(0);
    BitmapRenderTarget wholeTarget(whole, RuntimeMode::Software);
    scene.draw(wholeTarget);
    const std::vector<std::uint32_t> expected = Pixels(*whole);

    auto bitmap = Filled(kUntouched);
    BitmapRenderTarget target(bitmap, RuntimeMode::Software);
    target.SetWrittenRows(37, 61);
    int top = 0, bottom = 0;
    ASSERT_TRUE(target.GetWrittenRows(top, bottom));
    EXPECT_EQ(top, 37);
    EXPECT_EQ(bottom, 61);
    scene.draw(target);
    const std::vector<std::uint32_t> band = Pixels(*bitmap);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
        ASSERT_EQ(band[at], y >= 37 && y < 61 ? expected[at] : kUntouched) << x << ", " << y;
      }
    }
    target.WriteAllRows();
    EXPECT_FALSE(target.GetWrittenRows(top, bottom));
    scene.draw(target);
    EXPECT_EQ(Pixels(*bitmap), expected);
  }
}

TEST(WrittenRowsTest, ABandBitmapHoldsItsRowsOfTheWholeDrawingAndNothingElse) {
  constexpr std::uint32_t kUntouched = 0xFF123456u;
  for (const Scene& scene : kScenes) {
    auto whole = Filled(0);
    BitmapRenderTarget wholeTarget(whole, RuntimeMode::Software);
    scene.draw(wholeTarget);
    const std::vector<std::uint32_t> expected = Pixels(*whole);
    for (const int band : {1, 3, 17, 64, 119, 500}) {
      SCOPED_TRACE(testing::Message() << scene.name << ", bands of " << band << " rows");
      auto bitmap = NewShared<Bitmap>(Size<int>(kWidth, band), PixelFormat::PARGB32, 96.0f, 96.0f);
      BitmapRenderTarget target(bitmap, 0, kHeight);
      // The target is the whole device, whatever the band holds.
      EXPECT_EQ(target.GetSize(), Size<int>(kWidth, kHeight));
      for (int top = 0; top < kHeight; top += band) {
        bitmap->ColorFill(nullptr, kUntouched);
        target.MoveBand(top);
        scene.draw(target);
        std::vector<std::uint32_t> rows(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(band));
        bitmap->CopyToMemory(nullptr, rows.data(), kWidth * 4, kWidth * 4);
        for (int y = 0; y < band; ++y) {
          for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
            const int row = top + y;
            ASSERT_EQ(rows[at], row < kHeight ? expected[static_cast<std::size_t>(row) * kWidth + x] : kUntouched)
                << x << ", " << row;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace written_rows_test
