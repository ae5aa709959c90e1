// Transparency groups, masks, clip combinations and the bitmap multi target's state handling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "base/new_shared.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/solid_brush.h"
#include "pixel_test_helpers.h"
#include "software/sw_bitmap_surface.h"
#include "software/sw_render_target.h"

namespace sw_layer_test {
namespace {

using namespace Graphics;

std::shared_ptr<Bitmap> Filled(int width, int height, std::uint32_t argb) {
  auto bitmap = NewShared<Bitmap>(Size<int>(width, height), PixelFormat::PARGB32, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, argb);
  return bitmap;
}

std::uint32_t Pixel(Bitmap& bitmap, int x, int y) {
  const LockedData data = bitmap.Lock(nullptr, LockMode::Read);
  const std::uint32_t v = PixelTest::PixelAt(data, bitmap.GetPixelFormat(), x, y);
  bitmap.Unlock();
  return v;
}

std::shared_ptr<SolidBrush> Solid(std::uint32_t argb) { return NewShared<SolidBrush>(argb); }

void ExpectNearPixel(std::uint32_t actual, std::uint32_t expected, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), tolerance)
        << std::hex << actual << " vs " << expected;
  }
}

TEST(SwLayerTest, NestedGroupsCloseInnermostFirst) {
  auto bitmap = Filled(8, 8, 0xFF0000FFu);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  target.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 8.0f, 8.0f), 1.0f, true, false});
  target.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 8.0f, 8.0f), 0.5f, true, false});
  target.FillRectangle(Rect<float>(2.0f, 2.0f, 6.0f, 6.0f), Solid(0xFFFF0000u));
  target.EndLayer();
  // Still inside the outer group: nothing has reached the bitmap.
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 1.0f, 1.0f), Solid(0xFF00FF00u));
  target.EndLayer();
  target.EndPaint();
  // Half red over blue, within the rounding of two group compositions.
  ExpectNearPixel(Pixel(*bitmap, 3, 3), 0xFF80007Fu, 2);
  EXPECT_EQ(Pixel(*bitmap, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(Pixel(*bitmap, 7, 7), 0xFF0000FFu);
}

TEST(SwLayerTest, KnockoutGroupObjectsCompositeAgainstTheInitialBackdrop) {
  auto bitmap = Filled(12, 1, 0xFFFFFFFFu);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  target.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 12.0f, 1.0f), 1.0f, false, true});
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 8.0f, 1.0f), Solid(0x80FF0000u));
  target.FillRectangle(Rect<float>(4.0f, 0.0f, 12.0f, 1.0f), Solid(0x800000FFu));
  target.EndLayer();
  target.EndPaint();
  // Where both overlap the second object knocks the first out: the same as the second alone.
  ExpectNearPixel(Pixel(*bitmap, 5, 0), Pixel(*bitmap, 10, 0), 1);
  EXPECT_NE(Pixel(*bitmap, 1, 0), Pixel(*bitmap, 10, 0));
  // Without knockout the overlap shows both.
  auto plain = Filled(12, 1, 0xFFFFFFFFu);
  BitmapRenderTarget second(plain, RuntimeMode::Software);
  second.BeginPaint();
  second.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 12.0f, 1.0f), 1.0f, false, false});
  second.FillRectangle(Rect<float>(0.0f, 0.0f, 8.0f, 1.0f), Solid(0x80FF0000u));
  second.FillRectangle(Rect<float>(4.0f, 0.0f, 12.0f, 1.0f), Solid(0x800000FFu));
  second.EndLayer();
  second.EndPaint();
  EXPECT_NE(Pixel(*plain, 5, 0), Pixel(*plain, 10, 0));
}

// A fill in a knockout group blends with the group's initial backdrop, not with what earlier
// fills of the group left: over mid grey, a red square, then a green one on top of it in the
// middle. Isolated, the backdrop is transparent black and the green comes out as it is.
TEST(SwLayerTest, KnockoutFillsBlendWithTheInitialBackdrop) {
  const struct {
    bool isolated;
    BlendMode::Enum mode;
    std::uint32_t green;
    std::uint32_t expected;
  } cases[] = {
      {false, BlendMode::Multiply, 0xFF40C060u, 0xFF206030u}, {false, BlendMode::Multiply, 0x8040C060u, 0xFF507058u},
      {false, BlendMode::Screen, 0xFF40C060u, 0xFFA0E0B0u},   {false, BlendMode::Difference, 0xFF40C060u, 0xFF404020u},
      {true, BlendMode::Multiply, 0xFF40C060u, 0xFF40C060u},  {true, BlendMode::Screen, 0x8040C060u, 0xFF60A070u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.isolated ? "isolated" : "non-isolated") << ", blend mode " << c.mode
                                    << ", green " << std::hex << c.green);
    auto bitmap = Filled(16, 16, 0xFF808080u);
    BitmapRenderTarget target(bitmap, RuntimeMode::Software);
    target.BeginPaint();
    target.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 16.0f, 16.0f), 1.0f, c.isolated, true});
    target.SetBlendMode(c.mode);
    target.FillRectangle(Rect<float>(0.0f, 0.0f, 16.0f, 16.0f), Solid(0xC0FF4040u));
    target.FillRectangle(Rect<float>(4.0f, 4.0f, 12.0f, 12.0f), Solid(c.green));
    target.EndLayer();
    target.EndPaint();
    ExpectNearPixel(Pixel(*bitmap, 8, 8), c.expected, 2);
  }
}

TEST(SwLayerTest, ANonIsolatedGroupBlendsWithWhateverLiesBelowIt) {
  // Inside a non-isolated group a blend mode acts on the backdrop, as it does without the group;
  // a backdrop that is transparent all but its last pixel is a backdrop all the same.
  struct Case {
    const char* name;
    std::uint32_t background;
    int litX, litY;  // one pixel of another colour, or -1
  };
  const Case cases[] = {
      {"transparent", 0x00000000u, -1, -1},
      {"transparent but the last pixel", 0x00000000u, 5, 3},
      {"transparent but the first pixel", 0x00000000u, 0, 0},
      {"opaque", 0xFF336699u, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto backdrop = [&] {
      auto bitmap = Filled(6, 4, c.background);
      if (c.litX >= 0) {
        const Rect<int> lit(c.litX, c.litY, c.litX + 1, c.litY + 1);
        bitmap->ColorFill(&lit, 0xFF00FF00u);
      }
      return bitmap;
    };
    auto direct = backdrop();
    auto grouped = backdrop();
    for (const bool inGroup : {false, true}) {
      BitmapRenderTarget target(inGroup ? grouped : direct, RuntimeMode::Software);
      target.BeginPaint();
      if (inGroup) target.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 6.0f, 4.0f), 1.0f, false, false});
      target.SetBlendMode(BlendMode::Multiply);
      target.FillRectangle(Rect<float>(0.0f, 0.0f, 6.0f, 4.0f), Solid(0xC0FF8000u));
      if (inGroup) target.EndLayer();
      target.EndPaint();
    }
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        ExpectNearPixel(Pixel(*grouped, x, y), Pixel(*direct, x, y), 2);
      }
    }
  }
}

TEST(SwLayerTest, ALargeGroupComesOutWholeWhateverRowsItIsPutDownIn) {
  // A group of more than a mebibyte of colour, placed off the buffer's rows, painted in rows of
  // two colours that change every 3 rows; put down over all rows, or over a band of rows only.
  constexpr int kWidth = 640, kHeight = 600, kTop = 37, kBottom = 560;
  struct Case {
    const char* name;
    int writtenTop, writtenBottom;
  };
  const Case cases[] = {{"all rows", 0, kHeight}, {"a band", 101, 419}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bitmap = Filled(kWidth, kHeight, 0xFF000000u);
    SwRenderTarget target(NewShared<SwBitmapSurface>(bitmap));
    target.BeginPaint();
    target.SetWrittenRows(c.writtenTop, c.writtenBottom);
    target.BeginLayer(LayerParameters{
        Rect<float>(0.0f, static_cast<float>(kTop), static_cast<float>(kWidth), static_cast<float>(kBottom)), 1.0f,
        false, false});
    for (int y = kTop; y < kBottom; y += 3) {
      auto stripe = NewShared<Geometry>();
      stripe->Rectangle(
          Rect<float>(0.0f, static_cast<float>(y), static_cast<float>(kWidth), static_cast<float>(y + 3)));
      target.FillGeometry(stripe, Solid((y / 3) % 2 ? 0xFFFF0000u : 0xFF00FF00u));
    }
    target.EndLayer();
    target.EndPaint();
    for (int y = 0; y < kHeight; ++y) {
      const bool painted = y >= kTop && y < kBottom && y >= c.writtenTop && y < c.writtenBottom;
      const std::uint32_t expected = !painted                          ? 0xFF000000u
                                     : ((y - kTop) / 3 + kTop / 3) % 2 ? 0xFFFF0000u
                                                                       : 0xFF00FF00u;
      for (const int x : {0, kWidth / 2, kWidth - 1}) ASSERT_EQ(Pixel(*bitmap, x, y), expected) << x << "," << y;
    }
  }
}

// One drawing of groups over a painted backdrop, laid at a fraction of a pixel: a non-isolated
// group under Multiply, a knockout group, a group at half opacity and a group nested in another.
struct StripScene {
  const char* name;
  bool isolated;
  bool knockout;
  float opacity;
  BlendMode::Enum mode;
  bool nested;
};

void DrawStripScene(RenderTarget& target, const StripScene& scene) {
  target.SetTransform(Matrix(1.0f, 0.0f, 0.0f, 1.0f, 0.3f, 0.6f));
  target.FillRectangle(Rect<float>(2.0f, 3.0f, 50.0f, 40.0f), Solid(0xFF336699u));
  auto ring = NewShared<Geometry>();
  ring->Ellipse(Rect<float>(20.5f, 10.25f, 61.0f, 66.5f));
  target.FillGeometry(ring, Solid(0x80C02040u));
  target.BeginLayer(
      LayerParameters{Rect<float>(4.5f, 1.25f, 58.0f, 70.0f), scene.opacity, scene.isolated, scene.knockout});
  target.SetBlendMode(scene.mode);
  auto blob = NewShared<Geometry>();
  blob->Ellipse(Rect<float>(6.0f, 4.5f, 44.75f, 52.0f));
  target.FillGeometry(blob, Solid(0xC0FF8000u));
  if (scene.nested) {
    target.BeginLayer(LayerParameters{Rect<float>(10.0f, 20.0f, 40.0f, 60.0f), 0.7f, false, false});
    target.FillRectangle(Rect<float>(12.25f, 22.5f, 38.0f, 58.75f), Solid(0xFF20E0A0u));
    target.EndLayer();
  }
  target.FillRectangle(Rect<float>(30.0f, 8.0f, 56.5f, 35.5f), Solid(0x8000FF40u));
  target.EndLayer();
}

TEST(SwLayerTest, GroupsDrawnInStripsOrBandsOfRowsGiveTheWholePassesBytes) {
  // A large drawing is drawn strip after strip into one bitmap (the rows above already painted),
  // or band after band into a bitmap of the band's rows: each group holds only those rows, and
  // every row comes out as in one pass.
  constexpr int kWidth = 64, kHeight = 72;
  const StripScene scenes[] = {
      {"non-isolated under Multiply", false, false, 1.0f, BlendMode::Multiply, false},
      {"isolated at half opacity", true, false, 0.5f, BlendMode::Normal, false},
      {"knockout", false, true, 1.0f, BlendMode::Screen, false},
      {"nested in a non-isolated group", false, false, 0.8f, BlendMode::Normal, true},
  };
  for (const StripScene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    auto whole = Filled(kWidth, kHeight, 0x00000000u);
    {
      BitmapRenderTarget target(whole, RuntimeMode::Software);
      target.BeginPaint();
      DrawStripScene(target, scene);
      target.EndPaint();
    }
    for (const int rows : {1, 5, 17, 64}) {
      SCOPED_TRACE(testing::Message() << rows << " rows a strip");
      auto strips = Filled(kWidth, kHeight, 0x00000000u);
      BitmapRenderTarget target(strips, RuntimeMode::Software);
      for (int top = 0; top < kHeight; top += rows) {
        target.SetWrittenRows(top, std::min(kHeight, top + rows));
        target.BeginPaint();
        DrawStripScene(target, scene);
        target.EndPaint();
      }
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(Pixel(*strips, x, y), Pixel(*whole, x, y)) << x << "," << y;
      }
      // The same in bands, each into a bitmap of its own rows only, as a page's bands are drawn.
      auto band = Filled(kWidth, rows, 0x00000000u);
      BitmapRenderTarget banded(band, 0, kHeight);
      for (int top = 0; top < kHeight; top += rows) {
        const int bottom = std::min(kHeight, top + rows);
        band->ZeroRows(0, rows, false);
        banded.MoveBand(top);
        banded.SetWrittenRows(top, bottom);
        banded.BeginPaint();
        DrawStripScene(banded, scene);
        banded.EndPaint();
        for (int y = top; y < bottom; ++y) {
          for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(Pixel(*band, x, y - top), Pixel(*whole, x, y)) << "band: " << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(SwLayerTest, ModesInsideAGroup) {
  auto bitmap = Filled(4, 4, 0xFF000000u);
  SwRenderTarget back(NewShared<SwBitmapSurface>(bitmap));
  back.BeginPaint();
  back.SetBlendMode(BlendMode::Multiply);
  back.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 4.0f, 4.0f), 1.0f, true, false});
  EXPECT_EQ(back.GetBlendMode(), BlendMode::Normal);
  back.SetBlendMode(BlendMode::Screen);
  back.SetInterpolationMode(InterpolationMode::Linear);
  back.EndLayer();
  // The blend mode set inside stays inside; the interpolation mode reaches the enclosing target.
  EXPECT_EQ(back.GetBlendMode(), BlendMode::Multiply);
  EXPECT_EQ(back.GetInterpolationMode(), InterpolationMode::Linear);
  back.EndPaint();
}

TEST(SwLayerTest, AnOffsetGroupDrawsAtTheSameDevicePixels) {
  auto bitmap = Filled(12, 12, 0xFF000000u);
  SwRenderTarget back(NewShared<SwBitmapSurface>(bitmap));
  back.BeginPaint();
  back.SetTransform(Matrix(1.0f, 0.0f, 0.0f, 1.0f, 3.0f, 2.0f));
  back.BeginLayer(LayerParameters{Rect<float>(2.0f, 2.0f, 7.0f, 7.0f), 1.0f, false, false});
  EXPECT_EQ(back.GetTransform(), Matrix(1.0f, 0.0f, 0.0f, 1.0f, 3.0f, 2.0f));
  auto square = NewShared<Geometry>();
  square->Rectangle(Rect<float>(3.0f, 3.0f, 5.0f, 5.0f));
  back.FillGeometry(square, Solid(0xFFFFFFFFu));
  const Matrix scaled(2.0f, 0.0f, 0.0f, 2.0f, 1.0f, 1.0f);
  back.SetTransform(scaled);
  const Matrix read = back.GetTransform();
  EXPECT_NEAR(read.a, 2.0f, 1e-5f);
  EXPECT_NEAR(read.e, 1.0f, 1e-5f);
  EXPECT_NEAR(read.f, 1.0f, 1e-5f);
  back.EndLayer();
  back.EndPaint();
  // User (3, 3)-(5, 5) moved by (3, 2): device pixels 6..7 across, 5..6 down.
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 6 && x < 8 && y >= 5 && y < 7;
      EXPECT_EQ(Pixel(*bitmap, x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
    }
  }
}

TEST(SwLayerTest, ShapeMaskAndExclusiveOrClip) {
  auto bitmap = Filled(8, 1, 0xFF000000u);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  // Clip: [0, 6) xor [4, 8) leaves [0, 4) and [6, 8).
  target.ClipRectangle(Rect<float>(0.0f, 0.0f, 6.0f, 1.0f), CombineMode::Intersect);
  target.ClipRectangle(Rect<float>(4.0f, 0.0f, 8.0f, 1.0f), CombineMode::Xor);
  // Shape mask alpha 0x80: shape 255 * 129 >> 8 = 128; white * 129 >> 8 = 0x80 over black
  // * 128 >> 8 = 0x7F alpha.
  target.SetShapeMask(Solid(0x80FFFFFFu), SoftMaskType::Alpha);
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 8.0f, 1.0f), Solid(0xFFFFFFFFu));
  target.EndPaint();
  for (int x : {0, 3, 6, 7}) EXPECT_EQ(Pixel(*bitmap, x, 0), 0xFF808080u) << x;
  for (int x : {4, 5}) EXPECT_EQ(Pixel(*bitmap, x, 0), 0xFF000000u) << x;
}

TEST(BitmapMultiTargetTest, StateIsKeptAcrossPassesAndLayersResetTheBlendMode) {
  auto bitmap = Filled(4, 4, 0xFF000000u);
  BitmapRenderTarget target(bitmap, RuntimeMode::Hardware);
  // Outside a pass drawing calls reach no back end.
  target.Clear(0xFFFFFFFFu);
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 4.0f, 4.0f), Solid(0xFFFFFFFFu));
  target.TranslateTransform(2.0f, 2.0f);
  target.SetBlendMode(BlendMode::Screen);
  target.BeginPaint();
  target.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 4.0f, 4.0f), 1.0f, true, false});
  EXPECT_EQ(target.GetBlendMode(), BlendMode::Normal);
  target.EndLayer();
  EXPECT_EQ(target.GetBlendMode(), BlendMode::Screen);
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 1.0f, 1.0f), Solid(0xFF404040u));
  EXPECT_TRUE(target.EndPaint());
  EXPECT_EQ(Pixel(*bitmap, 2, 2), 0xFF404040u);
  EXPECT_EQ(Pixel(*bitmap, 0, 0), 0xFF000000u);
  // The second pass starts with the same transform and blend mode.
  target.BeginPaint();
  EXPECT_EQ(target.GetTransform(), Matrix(1.0f, 0.0f, 0.0f, 1.0f, 2.0f, 2.0f));
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 1.0f, 1.0f), Solid(0xFF404040u));
  target.EndPaint();
  // Screen of 0x40 over 0x40: 64 + 64 - 64 * 64 / 255 = 112.
  EXPECT_EQ(Pixel(*bitmap, 2, 2), 0xFF707070u);
}

}  // namespace
}  // namespace sw_layer_test
