/*
 * Draws small triangle strips into system-memory bitmaps and reads the pixels back to check
 * coverage, colour and transform of RasterizeTriMesh. Each case builds a strip of coloured
 * vertices, hands it to a Target that starts out transparent, and then asks for single pixels or
 * for the number of pixels that are no longer zero. Triangles that share an edge go into separate
 * targets, since a pixel drawn twice in one bitmap would look the same as one drawn once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "pixel_test_helpers.h"
#include "software/tri_mesh_rasterizer.h"

namespace tri_mesh_rasterizer_test {
namespace {

using namespace Graphics;
using PixelTest::ErrorOf;
using PixelTest::PixelAt;

Vertex V(float x, float y, const Color& color) { return Vertex{Point<float>(x, y), color}; }

struct Target {
  std::shared_ptr<SysMemBitmap> bitmap;
  explicit Target(int w, int h) : bitmap(NewShared<SysMemBitmap>(Size<int>(w, h), PixelFormat::PARGB32, 96.0f, 96.0f)) {
    bitmap->ColorFill(nullptr, Color(0, 0, 0, 0));
  }
  std::uint32_t At(int x, int y) const {
    const LockedData locked = bitmap->Lock(nullptr, LockMode::Read);
    const std::uint32_t v = PixelAt(locked, PixelFormat::PARGB32, x, y);
    bitmap->Unlock();
    return v;
  }
  // Counts pixels with any bit set, so a drawn opaque black pixel (0xFF000000) counts, while one
  // drawn fully transparent would not.
  int Covered() const {
    int n = 0;
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
      for (int x = 0; x < bitmap->GetWidth(); ++x) n += At(x, y) != 0;
    }
    return n;
  }
  // Nothing is cleared between calls, so several draws into one target add up. The strip forms a
  // triangle from each vertex after the second and the two before it.
  void Draw(const std::vector<Vertex>& strip, const Matrix& m = Matrix()) {
    RasterizeTriMesh(NewShared<TriMeshGradient>(strip.data(), static_cast<unsigned int>(strip.size())), bitmap, m);
  }
};

const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);

// The shared edge runs through the centres of the pixels with x + y = 3, such as (0.5, 3.5), so
// these four show whether exactly one triangle claims a centre lying on the edge.
TEST(TriMeshRasterizerTest, TwoTrianglesOfASquareCoverEachPixelExactlyOnce) {
  // Drawn apart, so that a pixel drawn by both would show in both.
  Target first(6, 6);
  Target second(6, 6);
  first.Draw({V(0, 0, kRed), V(4, 0, kRed), V(0, 4, kRed)});
  second.Draw({V(4, 0, kBlue), V(0, 4, kBlue), V(4, 4, kBlue)});
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool a = first.At(x, y) != 0;
      const bool b = second.At(x, y) != 0;
      if (x < 4 && y < 4) {
        EXPECT_NE(a, b) << x << "," << y;
      } else {
        EXPECT_FALSE(a || b) << x << "," << y;
      }
    }
  }
  // The strip of the same four vertices draws both triangles.
  Target strip(6, 6);
  strip.Draw({V(0, 0, kRed), V(4, 0, kRed), V(0, 4, kRed), V(4, 4, kRed)});
  EXPECT_EQ(strip.Covered(), 16);
}

TEST(TriMeshRasterizerTest, LargeTrianglesAreExact) {
  // A square of 10000 pixels split along its diagonal, seen through a small bitmap that the
  // diagonal crosses: every pixel belongs to exactly the triangle on its side of the diagonal.
  Target upper(32, 32);
  Target lower(32, 32);
  upper.Draw({V(-5000, -5000, kRed), V(5000, -5000, kRed), V(5000, 5000, kRed)});
  lower.Draw({V(-5000, -5000, kBlue), V(5000, 5000, kBlue), V(-5000, 5000, kBlue)});
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool a = upper.At(x, y) != 0;
      const bool b = lower.At(x, y) != 0;
      EXPECT_NE(a, b) << x << "," << y;
      // Centres with x == y lie exactly on the diagonal: one triangle must own them, but which one
      // is left open.
      if (x != y) {
        EXPECT_EQ(a, x > y) << x << "," << y;
      }
    }
  }
}

TEST(TriMeshRasterizerTest, DrawsNothingForFewVerticesNoAreaOrTrianglesOutside) {
  Target target(8, 8);
  target.Draw({V(0, 0, kRed), V(8, 8, kRed)});
  target.Draw({V(0, 0, kRed), V(4, 4, kRed), V(8, 8, kRed)});
  target.Draw({V(-9, 0, kRed), V(-1, 0, kRed), V(-5, 8, kRed)});
  target.Draw({V(0, 9, kRed), V(8, 9, kRed), V(4, 20, kRed)});
  // One count covers all four draws above: too few vertices, collinear vertices, wholly left of
  // the bitmap, and wholly below it.
  EXPECT_EQ(target.Covered(), 0);
  // One reaching in from the left writes only its pixels inside.
  target.Draw({V(-100, 0, kRed), V(3, 0, kRed), V(3, 8, kRed)});
  EXPECT_EQ(target.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(target.At(2, 7), 0xFFFF0000u);
  EXPECT_EQ(target.At(3, 0), 0u);
  // Three columns of eight rows. At the centre of column 0 the slanted edge is at y = 8 * 100.5 /
  // 103 = 7.8, still below the row 7 centre at 7.5, so even that corner pixel is covered.
  EXPECT_EQ(target.Covered(), 24);
}

TEST(TriMeshRasterizerTest, ColoursAreInterpolatedAndPremultiplied) {
  Target uniform(4, 4);
  const Color half(1, 0.5f, 0, 0.5f);
  uniform.Draw({V(0, 0, half), V(4, 0, half), V(0, 4, half), V(4, 4, half)});
  // Alpha 127.5 rounds to 128; colours 255 and 128 scaled by 129/256.
  EXPECT_EQ(uniform.At(3, 3), 0x80804000u);
  EXPECT_EQ(uniform.At(0, 0), 0x80804000u);

  // Red across x from the left edge to the right: the pixel centres at x + 0.5 of 8.
  Target ramp(8, 1);
  const Color black(0, 0, 0, 1);
  // The shared edge crosses the row's centre line y = 0.5 at x = 4, so the ramp runs through both
  // triangles and must continue across the seam.
  ramp.Draw({V(0, -1, black), V(8, -1, kRed), V(0, 2, black), V(8, 2, kRed)});
  for (int x = 0; x < 8; ++x) {
    const float red = (static_cast<float>(x) + 0.5f) / 8.0f;
    const auto expected = static_cast<std::uint32_t>(std::nearbyint(red * 255.0f));
    EXPECT_NEAR(static_cast<double>((ramp.At(x, 0) >> 16) & 0xFF), static_cast<double>(expected), 1.0) << x;
    EXPECT_EQ(ramp.At(x, 0) >> 24, 0xFFu);
  }
}

TEST(TriMeshRasterizerTest, PositionsGoThroughTheTransformAndTheTargetMustHave32Bits) {
  Target target(8, 8);
  target.Draw({V(0, 0, kRed), V(2, 0, kRed), V(0, 2, kRed), V(2, 2, kRed)}, Matrix(1, 0, 0, 1, 4, 4));
  EXPECT_EQ(target.Covered(), 4);
  EXPECT_NE(target.At(5, 5), 0u);
  auto grey = NewShared<SysMemBitmap>(Size<int>(2, 2), PixelFormat::Gray8, 96.0f, 96.0f);
  const Vertex strip[] = {V(0, 0, kRed), V(2, 0, kRed), V(0, 2, kRed)};
  EXPECT_EQ(ErrorOf([&] { RasterizeTriMesh(NewShared<TriMeshGradient>(strip, 3), grey, Matrix()); }),
            "Bad pixel format");
}

}  // namespace
}  // namespace tri_mesh_rasterizer_test
