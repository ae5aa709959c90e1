// A reference scene drawn by the software back end and compared with a committed PNG, and the
// same scene drawn by four threads at once, each into its own bitmap.
//
// How the reference was made: SwReferenceSceneTest.MatchesTheReferencePicture writes the scene it
// draws to "sw_reference_scene_actual.png" in the test's working folder. That file was looked at
// once by eye (two stars, the right one with a hole from the even-odd rule; a dashed zigzag with
// round joins and square caps; a horizontal red-to-blue gradient bar; a radial yellow-to-green
// disc; a checkerboard bitmap clipped to an ellipse; a multiply-blended group of three
// half-transparent circles) and copied to graphics/tests/data/sw_reference_scene.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/new_shared.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/radial_gradient.h"
#include "graphics/solid_brush.h"
#include "pixel_test_helpers.h"
#include "testing/samples.h"

namespace sw_reference_scene_test {
namespace {

using namespace Graphics;

std::shared_ptr<Geometry> Star(float cx, float cy, float r, FillRule::Enum rule) {
  auto star = NewShared<Geometry>();
  star->SetFillRule(rule);
  for (int i = 0; i < 5; ++i) {
    const double angle = -M_PI / 2 + i * 4 * M_PI / 5;
    const Point<float> p(cx + r * static_cast<float>(std::cos(angle)), cy + r * static_cast<float>(std::sin(angle)));
    if (i == 0) {
      star->BeginFigure(p);
    } else {
      star->LineTo(p);
    }
  }
  star->EndFigureClose();
  return star;
}

void DrawScene(RenderTarget& target) {
  target.BeginPaint();
  target.Clear(Color(0xFFFFFFFFu));
  target.FillGeometry(Star(30.0f, 30.0f, 25.0f, FillRule::NonZero), NewShared<SolidBrush>(0xFF2040C0u));
  target.FillGeometry(Star(90.0f, 30.0f, 25.0f, FillRule::EvenOdd), NewShared<SolidBrush>(0xFFC04020u));

  auto zigzag = NewShared<Geometry>();
  zigzag->BeginFigure(Point<float>(125.0f, 10.0f));
  zigzag->LineTo(Point<float>(150.0f, 30.0f));
  zigzag->LineTo(Point<float>(125.0f, 50.0f));
  zigzag->LineTo(Point<float>(150.0f, 70.0f));
  zigzag->EndFigure();
  StrokeParameters dashed;
  dashed.lineJoin = LineJoin::Round;
  dashed.lineCap = LineCap::Square;
  dashed.dashes = {4.0f, 8.0f};
  target.StrokeGeometry(zigzag, NewShared<SolidBrush>(0xFF008000u), 4.0f, dashed);

  auto linear = NewShared<LinearGradient>(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(5.0f, 0.0f),
                                          Point<float>(115.0f, 0.0f));
  target.FillRectangle(Rect<float>(5.0f, 62.0f, 115.0f, 72.0f), NewShared<GradientBrush>(linear));
  auto radial = NewShared<RadialGradient>(Color(0xFFFFFF00u), Color(0xFF006000u), Point<float>(30.0f, 95.0f), 20.0f);
  target.FillEllipse(Rect<float>(10.0f, 75.0f, 50.0f, 115.0f), NewShared<GradientBrush>(radial));

  auto checker = PixelTest::MakeBitmap(PixelFormat::PARGB32, 8, 8,
                                       [](int x, int y) { return ((x + y) & 1) ? 0xFF000000u : 0xFFE0E0E0u; });
  target.PushState();
  target.ClipEllipse(Rect<float>(60.0f, 78.0f, 100.0f, 112.0f), CombineMode::Intersect);
  target.TranslateTransform(60.0f, 75.0f);
  target.ScaleTransform(5.0f, 5.0f);
  target.DrawBitmap(checker, 1.0f);
  target.PopState();

  target.BeginLayer(LayerParameters{Rect<float>(100.0f, 75.0f, 160.0f, 120.0f), 0.8f, false, false});
  target.SetBlendMode(BlendMode::Multiply);
  target.FillCircle(Point<float>(120.0f, 90.0f), 14.0f, NewShared<SolidBrush>(0xC0FF4040u));
  target.FillCircle(Point<float>(138.0f, 90.0f), 14.0f, NewShared<SolidBrush>(0xC040FF40u));
  target.FillCircle(Point<float>(129.0f, 105.0f), 14.0f, NewShared<SolidBrush>(0xC04040FFu));
  target.EndLayer();
  target.EndPaint();
}

std::shared_ptr<Bitmap> RenderScene() {
  auto bitmap = NewShared<Bitmap>(Size<int>(160, 120), PixelFormat::PARGB32, 96.0f, 96.0f);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  DrawScene(target);
  return bitmap;
}

std::vector<std::uint32_t> StraightPixels(const std::shared_ptr<BitmapSource>& source) {
  auto straight = NewShared<Bitmap>(source->GetSize(), PixelFormat::ARGB32, 96.0f, 96.0f);
  straight->CopyFromBitmap(nullptr, source, nullptr);
  const Size<int> size = straight->GetSize();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  straight->CopyToMemory(nullptr, pixels.data(), size.width * 4, size.width * 4);
  return pixels;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

TEST(SwReferenceSceneTest, MatchesTheReferencePicture) {
  auto scene = RenderScene();
  scene->SaveToFile(Wide((std::filesystem::current_path() / "sw_reference_scene_actual.png").string()));
  const std::string reference = KeloTest::SourcePath("graphics/tests/data/sw_reference_scene.png").string();
  ASSERT_TRUE(std::filesystem::exists(reference)) << reference;
  auto expected = Bitmap::LoadFromFile(Wide(reference));
  ASSERT_EQ(expected->GetSize(), scene->GetSize());
  const std::vector<std::uint32_t> a = StraightPixels(scene);
  const std::vector<std::uint32_t> b = StraightPixels(expected);
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int d = std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
      worst = std::max(worst, d);
    }
  }
  EXPECT_LE(worst, 2);
}

TEST(SwReferenceSceneTest, FourThreadsDrawTheirOwnBitmaps) {
  const std::vector<std::uint32_t> single = StraightPixels(RenderScene());
  std::vector<std::vector<std::uint32_t>> results(4);
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&results, i] {
      for (int round = 0; round < 3; ++round) results[static_cast<std::size_t>(i)] = StraightPixels(RenderScene());
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& result : results) EXPECT_EQ(result, single);
}

}  // namespace
}  // namespace sw_reference_scene_test
