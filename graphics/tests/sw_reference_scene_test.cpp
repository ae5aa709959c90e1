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
#include "platform/wide_path.h"
#include "reference_scene.h"
#include "testing/samples.h"

namespace sw_reference_scene_test {
namespace {

using namespace Graphics;

std::shared_ptr<Bitmap> RenderScene() {
  auto bitmap = NewShared<Bitmap>(Size<int>(160, 120), PixelFormat::PARGB32, 96.0f, 96.0f);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  ReferenceScene::DrawScene(target);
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

std::wstring Wide(const std::string& text) { return Platform::FromPath(text); }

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
