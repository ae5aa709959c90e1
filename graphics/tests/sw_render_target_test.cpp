// The software render target through the public bitmap render target: hand-computed pixels of
// fills, blend modes, layers, clips, masks and bitmaps, and the guarded edges of the state stack.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/exception.h"
#include "graphics/geometry.h"
#include "graphics/solid_brush.h"
#include "pixel_test_helpers.h"
#include "software/sw_bitmap_surface.h"
#include "software/sw_render_target.h"

namespace sw_render_target_test {
namespace {

using namespace Graphics;

std::shared_ptr<Bitmap> Filled(int width, int height, std::uint32_t argb,
                               PixelFormat::Enum format = PixelFormat::PARGB32) {
  auto bitmap = NewShared<Bitmap>(Size<int>(width, height), format, 96.0f, 96.0f);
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

TEST(SwRenderTargetTest, FullCoverageGivesAlpha255AndEdgesAreAntiAliased) {
  auto bitmap = Filled(4, 1, 0x00000000u);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  // Pixel 0 fully covered, pixel 1 half covered.
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 1.5f, 1.0f), Solid(0xFFFFFFFFu));
  EXPECT_TRUE(target.EndPaint());
  EXPECT_EQ(Pixel(*bitmap, 0, 0), 0xFFFFFFFFu);
  // 32 of 64 samples: coverage byte 127, white scaled by 128: 0x7F in every channel.
  EXPECT_EQ(Pixel(*bitmap, 1, 0), 0x7F7F7F7Fu);
  EXPECT_EQ(Pixel(*bitmap, 2, 0), 0u);
}

// Fine coverage: 32 x 32 samples per pixel. Opaque white on transparent black, so the alpha byte
// of each pixel is the paint its coverage gave; a fine fill lands within 1/32 of the exact area.
TEST(SwRenderTargetTest, FineCoverageGivesThinStemsTheirShare) {
  struct Case {
    const char* what;
    Rect<float> shape;
    int pixel;  // the pixel of row 1 that is looked at
    bool fine;
    int alpha;
    int tolerance;
  };
  const Case cases[] = {
      // 0.45 of a pixel: eight sample columns see four of them, half the pixel.
      {"coarse vertical stem", Rect<float>(2.3f, 0.0f, 2.75f, 3.0f), 2, false, 127, 0},
      {"fine vertical stem", Rect<float>(2.3f, 0.0f, 2.75f, 3.0f), 2, true, 115, 8},
      {"fine horizontal stem", Rect<float>(0.0f, 1.3f, 5.0f, 1.75f), 1, true, 115, 8},
      {"fine full pixel", Rect<float>(0.0f, 0.0f, 5.0f, 3.0f), 3, true, 255, 0},
      {"fine quarter pixel", Rect<float>(1.0f, 1.0f, 1.5f, 1.5f), 1, true, 64, 0},
      {"fine, beside the shape", Rect<float>(1.0f, 1.0f, 1.5f, 1.5f), 2, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bitmap = Filled(5, 3, 0x00000000u);
    BitmapRenderTarget target(bitmap, RuntimeMode::Software);
    target.BeginPaint();
    auto geometry = NewShared<Geometry>();
    geometry->Rectangle(c.shape);
    geometry->SetFineCoverage(c.fine);
    target.FillGeometry(geometry, Solid(0xFFFFFFFFu));
    EXPECT_TRUE(target.EndPaint());
    EXPECT_NEAR(static_cast<int>(Pixel(*bitmap, c.pixel, 1) >> 24), c.alpha, c.tolerance);
  }
}

TEST(SwRenderTargetTest, EachBlendModeOnOnePixelPair) {
  // Backdrop (200, 100, 50), source (60, 180, 128), both opaque: the result is the blend
  // function's value, computed by hand from the formulas of each mode.
  struct Case {
    int mode;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {0, 0xFF3CB480u},  {1, 0xFF2F4619u},  {2, 0xFFD5D299u},  {3, 0xFFAB8D32u},  {4, 0xFF3C6432u},  {5, 0xFFC8B480u},
      {6, 0xFF162400u},  {7, 0xFFFFFF64u},  {8, 0xFF5EA433u},  {9, 0xFFB27C32u},  {10, 0xFF8C504Eu}, {11, 0xFFA68B80u},
      {12, 0xFF1BB170u}, {13, 0xFFB96941u}, {14, 0xFF2EA672u}, {15, 0xFFD67240u},
  };
  for (const Case& c : cases) {
    auto bitmap = Filled(2, 2, 0xFFC86432u);
    BitmapRenderTarget target(bitmap, RuntimeMode::Software);
    target.BeginPaint();
    target.SetBlendMode(static_cast<BlendMode::Enum>(c.mode));
    target.FillRectangle(Rect<float>(0.0f, 0.0f, 1.0f, 1.0f), Solid(0xFF3CB480u));
    target.EndPaint();
    EXPECT_EQ(Pixel(*bitmap, 0, 0), c.expected) << "mode " << c.mode;
    EXPECT_EQ(Pixel(*bitmap, 1, 1), 0xFFC86432u) << "mode " << c.mode;
  }
}

TEST(SwRenderTargetTest, IsolatedLayerAtHalfOpacity) {
  auto bitmap = Filled(8, 8, 0xFF0000FFu);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  target.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 8.0f, 8.0f), 0.5f, true, false});
  target.FillRectangle(Rect<float>(2.0f, 2.0f, 6.0f, 6.0f), Solid(0xFFFF0000u));
  target.EndLayer();
  target.EndPaint();
  // Opacity 0.5 weighs 129: red becomes 0x80800000; over blue: blue * (256 - 128) >> 8 = 0x7F in
  // alpha and blue, so 0x80800000 + 0x7F00007F.
  EXPECT_EQ(Pixel(*bitmap, 3, 3), 0xFF80007Fu);
  EXPECT_EQ(Pixel(*bitmap, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(Pixel(*bitmap, 7, 7), 0xFF0000FFu);
}

TEST(SwRenderTargetTest, EmptyNonIsolatedLayerLeavesTheTargetAlone) {
  auto bitmap = Filled(4, 4, 0x80402010u);
  const std::uint32_t before = Pixel(*bitmap, 0, 0);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  target.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 4.0f, 4.0f), 1.0f, false, false});
  target.EndLayer();
  target.EndPaint();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(*bitmap, x, y), before);
}

TEST(SwRenderTargetTest, ClipByGeometry) {
  auto bitmap = Filled(8, 8, 0xFF000000u);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  auto triangle = NewShared<Geometry>();
  triangle->BeginFigure(Point<float>(0.0f, 0.0f));
  triangle->LineTo(Point<float>(8.0f, 0.0f));
  triangle->LineTo(Point<float>(0.0f, 8.0f));
  triangle->EndFigureClose();
  target.ClipGeometry(triangle, CombineMode::Intersect);
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 8.0f, 8.0f), Solid(0xFF00FF00u));
  target.EndPaint();
  EXPECT_EQ(Pixel(*bitmap, 1, 1), 0xFF00FF00u);
  EXPECT_EQ(Pixel(*bitmap, 6, 6), 0xFF000000u);
  // Pixel (3, 4) straddles the diagonal: of its 8 x 8 samples 28 lie inside and the 8 on the edge
  // do not, so the mask holds 4 * 28 - 1 = 111, which lets 111 of the green through.
  EXPECT_EQ(Pixel(*bitmap, 3, 4), 0xFF006F00u);
}

TEST(SwRenderTargetTest, PushedClipEndsWithItsState) {
  auto bitmap = Filled(8, 1, 0xFF000000u);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  target.ClipRectangle(Rect<float>(0.0f, 0.0f, 6.0f, 1.0f), CombineMode::Intersect);
  target.PushState();
  target.ClipRectangle(Rect<float>(0.0f, 0.0f, 2.0f, 1.0f), CombineMode::Intersect);
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 8.0f, 1.0f), Solid(0xFF0000FFu));
  target.PopState();
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 8.0f, 1.0f), Solid(0xFF00FF00u));
  target.EndPaint();
  EXPECT_EQ(Pixel(*bitmap, 1, 0), 0xFF00FF00u);
  EXPECT_EQ(Pixel(*bitmap, 5, 0), 0xFF00FF00u);
  EXPECT_EQ(Pixel(*bitmap, 6, 0), 0xFF000000u);
}

TEST(SwRenderTargetTest, LuminosityMask) {
  auto bitmap = Filled(2, 2, 0xFF000000u);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  // Grey 0x80: luminosity (128 * 151 + 128 * 77 + 128 * 28) >> 8 = 128, weight 129.
  target.SetOpacityMask(Solid(0xFF808080u), SoftMaskType::Luminosity);
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 2.0f, 2.0f), Solid(0xFFFFFFFFu));
  target.EndPaint();
  // White * 129 >> 8 = 0x80 per channel; black * 128 >> 8 = 0x7F alpha: 0xFF808080.
  EXPECT_EQ(Pixel(*bitmap, 0, 0), 0xFF808080u);
}

TEST(SwRenderTargetTest, BitmapThroughTransformNearestAndBilinear) {
  // 2 x 1 source: black, white; drawn scaled by 4 horizontally.
  auto source =
      PixelTest::MakeBitmap(PixelFormat::PARGB32, 2, 1, [](int x, int) { return x == 0 ? 0xFF000000u : 0xFFFFFFFFu; });
  for (auto mode : {InterpolationMode::NearestNeighbor, InterpolationMode::Linear}) {
    auto bitmap = Filled(8, 1, 0xFF00FF00u);
    BitmapRenderTarget target(bitmap, RuntimeMode::Software);
    target.BeginPaint();
    target.SetInterpolationMode(mode);
    target.ScaleTransform(4.0f, 1.0f);
    target.DrawBitmap(source, 1.0f);
    target.EndPaint();
    if (mode == InterpolationMode::NearestNeighbor) {
      for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(*bitmap, x, 0), x < 4 ? 0xFF000000u : 0xFFFFFFFFu) << x;
    } else {
      // Pixel centre x + 0.5 maps to source (x + 0.5) / 4 - 0.5: 0 up to pixel 1, then a ramp of
      // a quarter per pixel, white from pixel 6 on.
      const int expected[8] = {0, 0, 32, 96, 159, 223, 255, 255};
      for (int x = 0; x < 8; ++x) {
        EXPECT_NEAR(static_cast<int>(Pixel(*bitmap, x, 0) & 0xFF), expected[x], 2) << x;
        EXPECT_EQ(Pixel(*bitmap, x, 0) >> 24, 0xFFu);
      }
    }
  }
}

TEST(SwRenderTargetTest, UnmatchedPopAndEndLayerAreHarmlessAndEmptyLayersDrawNothing) {
  auto bitmap = Filled(4, 4, 0xFF102030u);
  auto back = NewShared<SwRenderTarget>(NewShared<SwBitmapSurface>(bitmap));
  // Outside a pass every call is a no-op.
  back->PopState();
  back->EndLayer();
  back->PushState();
  back->BeginPaint();
  back->SetTransform(Matrix(2.0f, 0.0f, 0.0f, 2.0f, 1.0f, 1.0f));
  back->PopState();
  back->EndLayer();
  back->EndLayer();
  EXPECT_EQ(back->GetTransform(), Matrix(2.0f, 0.0f, 0.0f, 2.0f, 1.0f, 1.0f));
  // A layer wholly outside the target has no pixels: nothing inside it reaches the target.
  back->SetTransform(Matrix());
  back->BeginLayer(LayerParameters{Rect<float>(10.0f, 10.0f, 20.0f, 20.0f), 1.0f, true, false});
  auto all = NewShared<Geometry>();
  all->Rectangle(Rect<float>(0.0f, 0.0f, 4.0f, 4.0f));
  back->FillGeometry(all, Solid(0xFFFF0000u));
  back->Clear(Color(0xFFFFFFFFu));
  back->EndLayer();
  EXPECT_TRUE(back->EndPaint());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(*bitmap, x, y), 0xFF102030u);
  EXPECT_EQ(back->GetTransform(), Matrix());
}

TEST(SwRenderTargetTest, StateSetBeforeThePassAndResetAfterIt) {
  auto bitmap = Filled(4, 4, 0x00000000u);
  auto back = NewShared<SwRenderTarget>(NewShared<SwBitmapSurface>(bitmap));
  back->SetTransform(Matrix(1.0f, 0.0f, 0.0f, 1.0f, 2.0f, 2.0f));
  back->SetBlendMode(BlendMode::Multiply);
  back->BeginPaint();
  EXPECT_EQ(back->GetBlendMode(), BlendMode::Multiply);
  back->PushState();
  back->SetBlendMode(BlendMode::Screen);
  back->SetTransform(Matrix());
  back->PopState();
  EXPECT_EQ(back->GetBlendMode(), BlendMode::Multiply);
  EXPECT_EQ(back->GetTransform(), Matrix(1.0f, 0.0f, 0.0f, 1.0f, 2.0f, 2.0f));
  auto unit = NewShared<Geometry>();
  unit->Rectangle(Rect<float>(0.0f, 0.0f, 1.0f, 1.0f));
  back->SetBlendMode(BlendMode::Normal);
  back->FillGeometry(unit, Solid(0xFFFFFFFFu));
  back->EndPaint();
  EXPECT_EQ(back->GetTransform(), Matrix());
  EXPECT_EQ(back->GetBlendMode(), BlendMode::Normal);
  EXPECT_EQ(Pixel(*bitmap, 2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(*bitmap, 0, 0), 0u);
}

TEST(SwRenderTargetTest, RefusesSurfacesItCannotDrawInto) {
  auto straight = NewShared<SysMemBitmap>(Size<int>(2, 2), PixelFormat::ARGB32, 96.0f, 96.0f);
  SwRenderTarget back(NewShared<SwFallbackSurface>(straight));
  try {
    back.BeginPaint();
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Unsuported pixel format");
  }
  // The target stays idle.
  back.PushState();
  back.PopState();
  EXPECT_TRUE(back.EndPaint());
}

TEST(SwRenderTargetTest, TwentyFourBitBitmapDrawsThroughACachedCopy) {
  auto bitmap = Filled(2, 1, 0xFF0000FFu, PixelFormat::RGB24);
  BitmapRenderTarget target(bitmap, RuntimeMode::Hardware);
  target.BeginPaint();
  target.FillRectangle(Rect<float>(0.0f, 0.0f, 1.0f, 1.0f), Solid(0xFFFF0000u));
  target.EndPaint();
  EXPECT_EQ(Pixel(*bitmap, 0, 0), 0xFF0000u);
  EXPECT_EQ(Pixel(*bitmap, 1, 0), 0x0000FFu);
  // The next pass starts from the bitmap's new pixels.
  bitmap->ColorFill(nullptr, 0xFF00FF00u);
  bitmap->NotifyChange();
  target.BeginPaint();
  target.FillRectangle(Rect<float>(1.0f, 0.0f, 2.0f, 1.0f), Solid(0xFFFF0000u));
  target.EndPaint();
  EXPECT_EQ(Pixel(*bitmap, 0, 0), 0x00FF00u);
  EXPECT_EQ(Pixel(*bitmap, 1, 0), 0xFF0000u);
}

TEST(SwRenderTargetTest, PresentingAnUndrawnTwentyFourBitBitmapFails) {
  auto bitmap = Filled(2, 1, 0xFF0000FFu, PixelFormat::RGB24);
  SwBitmapSurface surface(bitmap);
  try {
    surface.Present();
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Bitmap is not cached");
  }
}

}  // namespace
}  // namespace sw_render_target_test
