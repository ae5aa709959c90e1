// The banner's animation and layout, and pictures that are missing or broken.

#include "previewers/core/splash_banner.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/paint_surface.h"
#include "testing/scratch_folder.h"

namespace splash_banner_test {
namespace {

using Previewer::BannerPicture;
using Previewer::SplashBanner;

BannerPicture Solid(int width, int height, std::uint32_t argb) {
  BannerPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width) * height, argb);
  return picture;
}

TEST(SplashBannerTest, ThirtySevenFramesRunZeroToThirtySixAndWrapAndOneFrameStays) {
  SplashBanner banner(Solid(1, 1, 0xFF000000), std::vector<BannerPicture>(37));
  std::vector<int> seen;
  for (int tick = 0; tick < 38; ++tick) {
    seen.push_back(banner.FrameIndex());
    banner.OnTimer();
  }
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen[36], 36);
  EXPECT_EQ(seen[37], 0);
  SplashBanner single(Solid(1, 1, 0xFF000000), std::vector<BannerPicture>(1));
  single.OnTimer();
  single.OnTimer();
  EXPECT_EQ(single.FrameIndex(), 0);
}

TEST(SplashBannerTest, ThePairIsCentredAsABlockAndClippedInASmallWindow) {
  std::vector<BannerPicture> frames{Solid(40, 10, 0xFF0000FF)};
  SplashBanner banner(Solid(100, 50, 0xFFFF0000), frames);
  const auto at = banner.Place(200, 160);
  EXPECT_DOUBLE_EQ(at.backgroundX, 50);
  EXPECT_DOUBLE_EQ(at.backgroundY, 50);
  EXPECT_DOUBLE_EQ(at.frameX, 80);
  EXPECT_DOUBLE_EQ(at.frameY, 100);
  const auto small = banner.Place(60, 50);
  EXPECT_DOUBLE_EQ(small.backgroundX, -20);
  EXPECT_DOUBLE_EQ(small.backgroundY, -5);
  // Clipped, not scaled: the window's corner shows the background, its bottom middle the frame.
  Platform::Ui::PaintSurface surface;
  surface.Resize(60, 50);
  surface.Fill({0, 0, 60, 50}, 0xFFFFFFFF);
  banner.Draw(surface);
  EXPECT_EQ(surface.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(surface.Pixel(30, 49), 0xFF0000FFu);
  EXPECT_EQ(surface.Pixel(5, 49), 0xFFFFFFFFu);
}

TEST(SplashBannerTest, MissingAndBrokenPicturesDrawNothingAndTheAnimationStillRunsOverAll) {
  KeloTest::ScratchFolder folder("kelo_banner_");
  EXPECT_EQ(SplashBanner::Load(folder.Path()), nullptr);  // no styles folder: a blank window
  std::filesystem::create_directories(folder.Path() / "styles" / "Red");
  std::ofstream(folder.Path() / "styles" / "Red" / "10501.png") << "not a picture";
  const auto banner = SplashBanner::Load(folder.Path());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->FrameCount(), 37u);
  EXPECT_EQ(BannerPicture::Load(folder.Path() / "styles" / "Red" / "10501.png").width, 0);
  Platform::Ui::PaintSurface surface;
  surface.Resize(20, 20);
  surface.Fill({0, 0, 20, 20}, 0xFFFFFFFF);
  banner->Draw(surface);
  EXPECT_EQ(surface.Pixel(10, 10), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace splash_banner_test
