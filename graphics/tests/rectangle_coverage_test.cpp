// The worked-out coverage of rectangles along the axes against the rasteriser's, byte for byte,
// and its full area against the pixels that come out fully covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "geometry/rectangle_coverage.h"
#include "graphics/geometry.h"
#include "software/sw_pipe_line.h"

namespace rectangle_coverage_test {
namespace {

using namespace Graphics;

constexpr int kWidth = 23;
constexpr int kHeight = 17;

std::vector<std::uint8_t> Rasterised(const Rect<float>& rect) {
  auto mask = NewShared<SysMemBitmap>(Size<int>(kWidth, kHeight), PixelFormat::Alpha8, 96.0f, 96.0f);
  LockedData data = mask->Lock(nullptr, LockMode::Write);
  for (int y = 0; y < kHeight; ++y) std::fill_n(data.data + y * data.stride, kWidth, std::uint8_t{0});
  mask->Unlock();
  auto geometry = NewShared<Geometry>();
  geometry->Rectangle(rect);
  auto pipeline = NewShared<SwPipeLine>(geometry, Rect<int>(0, 0, kWidth, kHeight));
  pipeline->AddTargetShape(mask);
  pipeline->AddShapeFill();
  pipeline->Run();
  data = mask->Lock(nullptr, LockMode::Read);
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < kHeight; ++y)
    bytes.insert(bytes.end(), data.data + y * data.stride, data.data + y * data.stride + kWidth);
  mask->Unlock();
  return bytes;
}

TEST(RectangleCoverageTest, MatchesTheRasteriser) {
  std::vector<Rect<float>> cases = {
      Rect<float>(2, 3, 20, 15),  // whole pixels
      Rect<float>(2.5f, 3.5f, 20.5f, 15.5f),  // pixel centres
      Rect<float>(0, 0, kWidth, kHeight),  // the whole area
      Rect<float>(-8.2f, -3.7f, 40.1f, 30.9f),  // past every edge
      Rect<float>(5.03f, 5.01f, 5.06f, 5.09f),  // smaller than a sample
      Rect<float>(5.0625f, 1, 5.1875f, 9),  // one sample column wide, on the sample grid
      Rect<float>(7.4f, -20, 7.6f, 40),  // a sliver through every row
      Rect<float>(-30, -30, -10, -10),  // outside
      Rect<float>(3, kHeight, 9, kHeight + 4),  // just below
      Rect<float>(1e-7f, 1e-7f, 22.9999f, 16.9999f),
  };
  std::mt19937 random(3);
  std::uniform_real_distribution<float> across(-3.0f, kWidth + 3.0f), down(-3.0f, kHeight + 3.0f);
  for (int i = 0; i < 300; ++i) {
    const float x0 = across(random), x1 = across(random), y0 = down(random), y1 = down(random);
    cases.push_back(Rect<float>(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)));
  }
  for (const Rect<float>& rect : cases) {
    const RectangleCoverage coverage(rect, kWidth, kHeight);
    std::vector<std::uint8_t> worked(static_cast<std::size_t>(kWidth * kHeight), 0xAB);
    coverage.Write(worked.data(), kWidth);
    const std::vector<std::uint8_t> rasterised = Rasterised(rect);
    ASSERT_EQ(worked, rasterised) << rect.left << " " << rect.top << " " << rect.right << " " << rect.bottom;
    // The full area is exactly where the pixels come out 255.
    const Rect<std::int32_t> full = coverage.GetFullArea();
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = x >= full.left && x < full.right && y >= full.top && y < full.bottom;
        ASSERT_EQ(rasterised[static_cast<std::size_t>(y * kWidth + x)] == 255, inside)
            << rect.left << " " << rect.top << " " << rect.right << " " << rect.bottom << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace rectangle_coverage_test
