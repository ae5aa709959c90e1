// Clip masks of rectangles, which are rasterised only at their edges with the rows between copied,
// against the same masks rasterised whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "graphics/geometry.h"
#include "software/sw_clipping.h"
#include "software/sw_pipe_line.h"

namespace sw_clipping_test {
namespace {

using namespace Graphics;

constexpr int kWidth = 61;
constexpr int kHeight = 83;

std::vector<std::uint8_t> Bytes(BitmapBase& mask) {
  const Size<int> size = mask.GetSize();
  const LockedData data = mask.Lock(nullptr, LockMode::Read);
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < size.height; ++y)
    bytes.insert(bytes.end(), data.data + y * data.stride, data.data + y * data.stride + size.width);
  mask.Unlock();
  return bytes;
}

// The mask the clip would have if its combined figure were rasterised over the whole mask.
std::vector<std::uint8_t> Whole(const std::shared_ptr<Geometry>& geometry, const Matrix& transform,
                                const SwClipping& clip) {
  auto combined = NewShared<Geometry>();
  auto page = NewShared<Geometry>();
  page->Rectangle(Rect<float>(0, 0, kWidth, kHeight));
  page->Combine(geometry, transform, CombineMode::Intersect, 0.25f, combined);
  const Size<int> size = clip.GetMask()->GetSize();
  auto mask = NewShared<SysMemBitmap>(size, PixelFormat::Alpha8, 96.0f, 96.0f);
  const LockedData data = mask->Lock(nullptr, LockMode::Write);
  for (int y = 0; y < size.height; ++y) std::fill_n(data.data + y * data.stride, size.width, std::uint8_t{0});
  mask->Unlock();
  const Matrix& placement = clip.GetMaskTransform();
  auto pipeline = NewShared<SwPipeLine>(combined, Rect<int>(0, 0, size.width, size.height));
  pipeline->SetTransform(Matrix(1, 0, 0, 1, -placement.e, -placement.f));
  pipeline->AddTargetShape(mask);
  pipeline->AddShapeFill();
  pipeline->Run();
  return Bytes(*mask);
}

TEST(SwClippingTest, RectangleMasksMatchWholeRasterisation) {
  struct Case {
    const char* what;
    Rect<float> rect;
    Matrix transform;
  };
  std::vector<Case> cases = {
      {"soft edges inside", Rect<float>(3.3f, 2.6f, 50.7f, 71.2f), Matrix::Identity()},
      {"whole pixels", Rect<float>(4, 5, 40, 60), Matrix::Identity()},
      {"reaching past every edge", Rect<float>(-7.5f, -3.1f, 90.2f, 100.9f), Matrix::Identity()},
      {"past the top only", Rect<float>(10.25f, -20, 30.75f, 50.5f), Matrix::Identity()},
      {"too short to copy rows", Rect<float>(5.5f, 10.3f, 30, 15.9f), Matrix::Identity()},
      {"just tall enough", Rect<float>(5.5f, 10.3f, 30, 18.2f), Matrix::Identity()},
      {"a column one pixel wide", Rect<float>(20.4f, 1.2f, 21.1f, 80.6f), Matrix::Identity()},
      {"scaled and turned upside down", Rect<float>(1, 1, 9, 11), Matrix(-5.1f, 0, 0, -6.3f, 55.2f, 78.9f)},
      {"quarter turn (not along the axes before it)", Rect<float>(1, 1, 9, 11), Matrix(0, 6.1f, 5.3f, 0, 2.2f, 3.7f)},
  };
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-5.0f, kWidth + 5.0f), down(-5.0f, kHeight + 5.0f);
  for (int i = 0; i < 40; ++i) {
    const float x0 = across(random), x1 = across(random), y0 = down(random), y1 = down(random);
    cases.push_back({"random", Rect<float>(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)),
                     Matrix::Identity()});
  }
  for (const Case& c : cases) {
    auto rectangle = NewShared<Geometry>();
    rectangle->Rectangle(c.rect);
    SwClipping clip(Size<int>(kWidth, kHeight), 96.0f, 96.0f);
    clip.AddOperation(rectangle, CombineMode::Intersect, c.transform);
    clip.Rasterise();
    ASSERT_TRUE(clip.HasMask()) << c.what;
    const std::vector<std::uint8_t> whole = Whole(rectangle, c.transform, clip);
    EXPECT_EQ(Bytes(*clip.GetMask()), whole)
        << c.what << " " << c.rect.left << " " << c.rect.top << " " << c.rect.right << " " << c.rect.bottom;
    // Fills inside the opaque area skip the clip: every pixel there must be fully covered.
    const Rect<int>& opaque = clip.GetOpaqueArea();
    const int maskWidth = clip.GetMask()->GetSize().width;
    const auto left = static_cast<int>(clip.GetMaskTransform().e), top = static_cast<int>(clip.GetMaskTransform().f);
    for (int y = opaque.top; y < opaque.bottom; ++y) {
      for (int x = opaque.left; x < opaque.right; ++x) {
        ASSERT_EQ(whole[static_cast<std::size_t>((y - top) * maskWidth + (x - left))], 255)
            << c.what << " " << x << "," << y;
      }
    }
  }
}

TEST(SwClippingTest, ARectangleOnWholePixelsIsOpaqueInsideItsEdgeRows) {
  auto rectangle = NewShared<Geometry>();
  rectangle->Rectangle(Rect<float>(4, 5, 40, 60));
  SwClipping clip(Size<int>(kWidth, kHeight), 96.0f, 96.0f);
  clip.AddOperation(rectangle, CombineMode::Intersect, Matrix::Identity());
  clip.Rasterise();
  // Across: the whole rectangle; down: the rows copied between the rasterised edges.
  const Rect<int>& opaque = clip.GetOpaqueArea();
  EXPECT_EQ(opaque.left, 4);
  EXPECT_EQ(opaque.right, 40);
  EXPECT_GT(opaque.top, 5);
  EXPECT_LT(opaque.bottom, 60);
  EXPECT_GT(opaque.bottom - opaque.top, 40);
  // A new operation makes the area unknown until the mask is made again.
  clip.AddOperation(rectangle, CombineMode::Intersect, Matrix(1, 0, 0, 1, 0.5f, 0));
  EXPECT_EQ(clip.GetOpaqueArea().GetWidth(), 0);
}

}  // namespace
}  // namespace sw_clipping_test
