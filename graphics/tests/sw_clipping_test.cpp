// Clip masks of rectangles, which are folded and covered without the general combination and the
// rasteriser, against the same masks made by those.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "graphics/geometry.h"
#include "software/sw_clipping.h"
#include "software/sw_pipe_line.h"

namespace sw_clipping_test {
namespace {

using namespace Graphics;

// Width and height differ, so a mask with its rows and columns exchanged can't match.
constexpr int kWidth = 61;
constexpr int kHeight = 83;

// Copies the mask row by row, leaving out whatever padding the stride adds, so two masks with
// different strides still compare equal. One byte is taken per pixel, which holds for an Alpha8
// mask but not for wider formats.
std::vector<std::uint8_t> Bytes(BitmapBase& mask) {
  const Size<int> size = mask.GetSize();
  const LockedData data = mask.Lock(nullptr, LockMode::Read);
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < size.height; ++y)
    bytes.insert(bytes.end(), data.data + y * data.stride, data.data + y * data.stride + size.width);
  mask.Unlock();
  return bytes;
}

// One rectangle with the transform that takes it into the buffer. The combine mode isn't stored,
// because Whole intersects whatever it is given; a test that adds an operation under another mode
// needs a field for it here.
struct Operation {
  std::shared_ptr<Geometry> geometry;
  Matrix transform;
};

// The mask the clip would have if its operations were combined in general and the result
// rasterised over the whole mask.
std::vector<std::uint8_t> Whole(const std::vector<Operation>& operations, const SwClipping& clip) {
  // Starts from the whole buffer, so intersecting can only shrink the shape, and an empty list
  // would give a fully covered buffer.
  auto combined = NewShared<Geometry>();
  combined->Rectangle(Rect<float>(0, 0, kWidth, kHeight));
  for (const Operation& op : operations) {
    // The result goes into a fresh geometry, since the combination still reads the old one while
    // it writes.
    auto next = NewShared<Geometry>();
    combined->Combine(op.geometry, op.transform, CombineMode::Intersect, 0.25f, next);
    combined = next;
  }
  // Size and placement are taken from the clip, so both masks cover the same part of the buffer
  // and can be compared byte for byte. The clip must therefore be rasterised before this is
  // called.
  const Size<int> size = clip.GetMask()->GetSize();
  auto mask = NewShared<SysMemBitmap>(size, PixelFormat::Alpha8, 96.0f, 96.0f);
  const LockedData data = mask->Lock(nullptr, LockMode::Write);
  // Cleared first, so pixels the shape doesn't reach count as uncovered and not as whatever the
  // memory held.
  for (int y = 0; y < size.height; ++y) std::fill_n(data.data + y * data.stride, size.width, std::uint8_t{0});
  mask->Unlock();
  const Matrix& placement = clip.GetMaskTransform();
  auto pipeline = NewShared<SwPipeLine>(combined, Rect<int>(0, 0, size.width, size.height));
  // The shape is in buffer coordinates and the mask starts at (e, f) of the buffer. With a
  // placement of (4, 5), buffer point (10, 12) has to land on mask point (6, 7), hence the negated
  // offsets.
  pipeline->SetTransform(Matrix(1, 0, 0, 1, -placement.e, -placement.f));
  pipeline->AddTargetShape(mask);
  pipeline->AddShapeFill();
  pipeline->Run();
  return Bytes(*mask);
}

std::vector<std::uint8_t> Whole(const std::shared_ptr<Geometry>& geometry, const Matrix& transform,
                                const SwClipping& clip) {
  return Whole(std::vector<Operation>{{geometry, transform}}, clip);
}

// Fills inside the opaque area skip the clip: every pixel there must be fully covered.
void ExpectOpaqueAreaCovered(const SwClipping& clip, const std::vector<std::uint8_t>& whole, const char* what) {
  // The opaque area is in buffer coordinates while the bytes count from the mask's own corner. For
  // a mask 36 wide placed at (4, 5), buffer pixel (10, 7) is byte 2 * 36 + 6 = 78. An empty area
  // passes without a look at any pixel.
  const Rect<int>& opaque = clip.GetOpaqueArea();
  const int maskWidth = clip.GetMask()->GetSize().width;
  // The casts drop fractions, so this relies on the mask being placed on whole pixels.
  const auto left = static_cast<int>(clip.GetMaskTransform().e), top = static_cast<int>(clip.GetMaskTransform().f);
  for (int y = opaque.top; y < opaque.bottom; ++y) {
    for (int x = opaque.left; x < opaque.right; ++x) {
      // A failed assertion leaves this helper at the first bad pixel, but the calling test carries
      // on.
      ASSERT_EQ(whole[static_cast<std::size_t>((y - top) * maskWidth + (x - left))], 255)
          << what << " " << x << "," << y;
    }
  }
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
  // A fixed seed repeats the same rectangles on each run, so a failure can be reproduced. The
  // ranges reach 5 pixels past the buffer on both sides, which lets some rectangles cross its
  // edges.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-5.0f, kWidth + 5.0f), down(-5.0f, kHeight + 5.0f);
  for (int i = 0; i < 40; ++i) {
    // Separate declarators are evaluated from left to right. Drawn as arguments of one call, the
    // numbers could come in another order under another compiler.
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
    // Has to stop the test on failure, as Whole reads the mask's size through the pointer.
    ASSERT_TRUE(clip.HasMask()) << c.what;
    const std::vector<std::uint8_t> whole = Whole(rectangle, c.transform, clip);
    EXPECT_EQ(Bytes(*clip.GetMask()), whole)
        << c.what << " " << c.rect.left << " " << c.rect.top << " " << c.rect.right << " " << c.rect.bottom;
    ExpectOpaqueAreaCovered(clip, whole, c.what);
  }
}

TEST(SwClippingTest, NestedRectanglesMatchTheGeneralCombination) {
  // A page's box, a form's box and an annotation's rectangle, each under its own transform;
  // among them some that miss the others, meet them on an edge or fall within one grid cell.
  struct Case {
    const char* what;
    std::vector<std::pair<Rect<float>, Matrix>> rectangles;
  };
  // Turns y upwards: y becomes 83 - y. The annotation's 10 to 16 lands on rows 67 to 73, while the
  // form covers 37.1 to 40.7, so that nesting leaves nothing.
  const Matrix flip(1, 0, 0, -1, 0, kHeight);
  std::vector<Case> cases = {
      {"page, form, annotation",
       {{Rect<float>(0, 0, 612, 792), Matrix(0.1f, 0, 0, -0.1f, 0, 79.2f)},
        {Rect<float>(0, 0, 6, 6), Matrix(0.6f, 0, 0, -0.6f, 10.3f, 40.7f)},
        {Rect<float>(10, 10, 16, 16), flip}}},
      {"apart", {{Rect<float>(1, 1, 10, 10), Matrix()}, {Rect<float>(20, 20, 30, 30), Matrix()}}},
      {"meeting on an edge", {{Rect<float>(1, 1, 10, 10), Matrix()}, {Rect<float>(10, 1, 30, 30), Matrix()}}},
      {"within one grid cell", {{Rect<float>(5.3f, 5, 5.45f, 30), Matrix()}, {Rect<float>(1, 1, 30, 30), Matrix()}}},
      {"overlapping by less than a cell",
       {{Rect<float>(1, 1, 10.1f, 30), Matrix()}, {Rect<float>(10.05f, 1, 30, 30), Matrix()}}},
      {"outside the buffer", {{Rect<float>(-40, -40, -10, -10), Matrix()}}},
      {"quarter turns",
       {{Rect<float>(1, 1, 9, 11), Matrix(0, 6.1f, 5.3f, 0, 2.2f, 3.7f)},
        {Rect<float>(1, 2, 4, 7), Matrix(0, -7.7f, -4.1f, 0, 50.2f, 70.1f)}}},
  };
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-5.0f, kWidth + 5.0f), down(-5.0f, kHeight + 5.0f), scale(-3.0f, 3.0f);
  for (int i = 0; i < 60; ++i) {
    Case c{"random", {}};
    // Runs through one to four rectangles in turn. With one there is nothing to fold but the
    // buffer itself.
    const int count = 1 + i % 4;
    for (int k = 0; k < count; ++k) {
      const float x0 = across(random), x1 = across(random), y0 = down(random), y1 = down(random);
      const Rect<float> r(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
      // Drawn for even k too, where they go unused. The translation centre * (1 - s) keeps the
      // centre in place: for sx = -2 it is 30.5 * 3 = 91.5, and 30.5 * -2 + 91.5 is 30.5 again.
      const float sx = scale(random), sy = scale(random);
      // Every other one under a scale about the buffer's centre, some of them mirrored.
      const Matrix m = k % 2 ? Matrix(sx, 0, 0, sy, kWidth / 2.0f * (1 - sx), kHeight / 2.0f * (1 - sy)) : Matrix();
      c.rectangles.push_back({r, m});
    }
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SwClipping clip(Size<int>(kWidth, kHeight), 96.0f, 96.0f);
    std::vector<Operation> operations;
    for (const auto& [rect, transform] : c.rectangles) {
      auto rectangle = NewShared<Geometry>();
      rectangle->Rectangle(rect);
      clip.AddOperation(rectangle, CombineMode::Intersect, transform);
      operations.push_back({rectangle, transform});
    }
    clip.Rasterise();
    // A mask is expected even where the rectangles have nothing in common; it then has to match an
    // empty shape.
    ASSERT_TRUE(clip.HasMask()) << c.what;
    const std::vector<std::uint8_t> whole = Whole(operations, clip);
    EXPECT_EQ(Bytes(*clip.GetMask()), whole) << c.what;
    ExpectOpaqueAreaCovered(clip, whole, c.what);
  }
}

TEST(SwClippingTest, ARectangleOnWholePixelsIsOpaqueThroughout) {
  auto rectangle = NewShared<Geometry>();
  // With all four edges on pixel boundaries there are no partly covered border pixels, so the
  // opaque area must be the rectangle itself.
  rectangle->Rectangle(Rect<float>(4, 5, 40, 60));
  SwClipping clip(Size<int>(kWidth, kHeight), 96.0f, 96.0f);
  clip.AddOperation(rectangle, CombineMode::Intersect, Matrix::Identity());
  clip.Rasterise();
  const Rect<int>& opaque = clip.GetOpaqueArea();
  EXPECT_EQ(opaque.left, 4);
  EXPECT_EQ(opaque.right, 40);
  EXPECT_EQ(opaque.top, 5);
  EXPECT_EQ(opaque.bottom, 60);
  // A new operation makes the area unknown until the mask is made again.
  clip.AddOperation(rectangle, CombineMode::Intersect, Matrix(1, 0, 0, 1, 0.5f, 0));
  // Zero width stands for unknown, and it must show before Rasterise runs again; a stale area
  // would let fills skip a clip that has since become narrower.
  EXPECT_EQ(clip.GetOpaqueArea().GetWidth(), 0);
}

}  // namespace
}  // namespace sw_clipping_test
