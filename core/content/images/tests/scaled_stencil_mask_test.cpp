// Stencil masks laid on whole device pixels: where the edges go (rounded inside glyphs, widened to
// every touched pixel elsewhere), the share of painting samples each pixel's box holds, masks that
// grow or are mirrored, and the placements left to the general image path.

#include "core/content/images/scaled_stencil_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "graphics/bitmap.h"

namespace Core {
namespace scaled_stencil_mask_test {
namespace {

using Edges = ScaledStencilMask::Edges;

// An Alpha1 mask from rows of '#' (paints) and '.' (masked out); a set bit masks out.
std::shared_ptr<Graphics::Bitmap> Mask(const std::vector<std::string>& rows) {
  // The width comes from the first row, so there must be at least one row and the others must be
  // as long. Rows are padded to whole bytes: nine columns take two.
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  const int rowBytes = (w + 7) / 8;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes * h), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The leftmost sample is the highest bit, so "#.." is stored as 0x60.
      if (rows[y][x] == '.') bits[y * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(w, h), Graphics::PixelFormat::Alpha1, 72.0f, 72.0f);
  bitmap->CopyFromMemory(nullptr, bits.data(), rowBytes, rowBytes);
  return bitmap;
}

// Reads the coverage back as one byte a pixel, in rows without padding. The placement must have a
// coverage bitmap, which one wholly outside its window does not.
std::vector<std::vector<int>> Coverage(const ScaledStencilMask& placed) {
  const auto size = placed.GetCoverage()->GetSize();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.width * size.height));
  placed.GetCoverage()->CopyToMemory(nullptr, bytes.data(), size.width, size.width);
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(size.height));
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) rows[y].push_back(bytes[y * size.width + x]);
  }
  return rows;
}

// `toDevice` maps mask samples, not a unit square, to device pixels. The right and bottom of
// `rect` are exclusive.
struct PlacementCase {
  const char* fact;
  std::vector<std::string> mask;
  Graphics::Matrix toDevice;
  Edges edges;
  Graphics::Rect<int> rect;
  std::vector<std::vector<int>> coverage;
};

TEST(ScaledStencilMask, PixelsTakeTheShareOfPaintingSamplesInTheirBox) {
  // Round sends 3.4 to 3 and a tie such as 2.5 to 2. Cover also takes the pixel that begins at an
  // exact edge: four samples at scale 0.5 from 10 end at 12, yet the rectangle goes to 13. When
  // growing, two samples over five pixels get runs of 2 and 3. A mask that would round to no
  // width, 3.3 to 3.32, still keeps one pixel, which holds the share of the whole mask: 3 of 4
  // samples, or 191.
  const PlacementCase cases[] = {
      {"halved: each pixel is a 2 x 2 box",
       {"##..", "##.."},
       {0.5f, 0, 0, 0.5f, 10, 20},
       Edges::Round,
       {10, 20, 12, 21},
       {{255, 0}}},
      {"three of four samples paint: 255 * 3 / 4, truncated",
       {"#...", "##.."},
       {0.5f, 0, 0, 0.5f, 10, 20},
       Edges::Round,
       {10, 20, 12, 21},
       {{191, 0}}},
      {"elsewhere the edges widen to every touched pixel, so the last pixel takes two samples",
       {"##..", "##.."},
       {0.5f, 0, 0, 0.5f, 10, 20},
       Edges::Cover,
       {10, 20, 13, 22},
       {{255, 255, 0}, {255, 255, 0}}},
      {"edges round to the nearest pixel boundary, half-way down",
       {"##", "##"},
       {1.3f, 0, 0, 1.25f, 3.4f, 2.5f},
       Edges::Round,
       {3, 2, 6, 5},
       {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}}},
      {"growing, each sample takes a run of pixels, the longer runs where the remainder carries",
       {"#."},
       {2.5f, 0, 0, 2.5f, 0.2f, 0},
       Edges::Round,
       {0, 0, 5, 2},
       {{255, 255, 0, 0, 0}, {255, 255, 0, 0, 0}}},
      {"upside down, the first row is drawn at the bottom",
       {"#", "."},
       {1, 0, 0, -1, 0, 10},
       Edges::Round,
       {0, 8, 1, 10},
       {{0}, {255}}},
      {"mirrored, the first column is drawn at the right",
       {"#.."},
       {-1, 0, 0, 1, 5, 0},
       Edges::Round,
       {2, 0, 5, 1},
       {{0, 0, 255}}},
      {"a mask smaller than a pixel keeps one",
       {"##", "#."},
       {0.01f, 0, 0, 0.01f, 3.3f, 4.4f},
       Edges::Round,
       {3, 4, 4, 5},
       {{191}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fact);
    const auto placed = ScaledStencilMask::Place(*Mask(c.mask), c.toDevice, c.edges);
    ASSERT_TRUE(placed.has_value());
    const auto& rect = placed->GetDeviceRect();
    EXPECT_EQ(rect.left, c.rect.left);
    EXPECT_EQ(rect.top, c.rect.top);
    EXPECT_EQ(rect.right, c.rect.right);
    EXPECT_EQ(rect.bottom, c.rect.bottom);
    EXPECT_EQ(Coverage(*placed), c.coverage);
  }
}

// A band of rows (or any window) drawn at a time: its pixels are those of the whole placement,
// with edges and runs as there, mirrored or not, shrunk or grown.
TEST(ScaledStencilMask, AWindowKeepsItsPixelsAsTheWholePlacementGivesThem) {
  // Nine columns reach into a second byte of each row, and the irregular pattern makes a shift by
  // one sample or pixel visible.
  const auto mask = Mask({"#..##.#.#", ".##..#..#", "#.#.#.##.", "..###...#", "##.#..#.#", ".#..##..#", "#...#.###"});
  struct WindowCase {
    const char* fact;
    Graphics::Matrix toDevice;
    Graphics::Rect<int> window;
  };
  const WindowCase cases[] = {
      {"shrunk, a band of rows", {0.6f, 0, 0, 0.55f, 10.3f, 20.2f}, {-100, 21, 100, 23}},
      {"shrunk, a band of columns", {0.6f, 0, 0, 0.55f, 10.3f, 20.2f}, {12, -100, 14, 100}},
      {"grown, cut on all four sides", {1.7f, 0, 0, 2.3f, 0.4f, 0.6f}, {3, 2, 11, 13}},
      {"mirrored both ways, cut on all four sides", {-1.7f, 0, 0, -0.6f, 30.5f, 40.1f}, {17, 37, 26, 39}},
      {"a window past the first row and column", {1, 0, 0, 1, 5, 5}, {-3, -3, 6, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fact);
    // The placement without a window is the reference: the windowed one must equal the part cut
    // out of it, rather than a scaling worked out afresh from the window's edges.
    const auto whole = ScaledStencilMask::Place(*mask, c.toDevice, Edges::Cover);
    const auto part = ScaledStencilMask::Place(*mask, c.toDevice, Edges::Cover, c.window);
    ASSERT_TRUE(whole && part);
    const auto& all = whole->GetDeviceRect();
    const auto& kept = part->GetDeviceRect();
    EXPECT_EQ(kept.left, std::max(all.left, c.window.left));
    EXPECT_EQ(kept.top, std::max(all.top, c.window.top));
    EXPECT_EQ(kept.right, std::min(all.right, c.window.right));
    EXPECT_EQ(kept.bottom, std::min(all.bottom, c.window.bottom));
    // The window has to leave something to compare, and the iterators below need left before
    // right. In the last case a single pixel remains, at 5, 5.
    ASSERT_LT(kept.left, kept.right);
    ASSERT_LT(kept.top, kept.bottom);
    const auto wholeCoverage = Coverage(*whole);
    std::vector<std::vector<int>> expected;
    for (int y = kept.top; y < kept.bottom; ++y) {
      const auto& row = wholeCoverage[static_cast<std::size_t>(y - all.top)];
      // Coverage rows count from the placement's own corner, so device columns are moved by
      // `all.left` first.
      expected.emplace_back(row.begin() + (kept.left - all.left), row.begin() + (kept.right - all.left));
    }
    EXPECT_EQ(Coverage(*part), expected);
  }
  // Wholly outside the window: nothing to fill, and not left to the image path either.
  const auto outside = ScaledStencilMask::Place(*mask, {1, 0, 0, 1, 5, 5}, Edges::Cover, {0, 100, 50, 120});
  // The result has a value but an empty rectangle and no coverage bitmap, so a caller must look at
  // the coverage before using it. The mask lies at rows 5 to 12 and the window begins at 100.
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->GetDeviceRect().GetWidth() * outside->GetDeviceRect().GetHeight(), 0);
  EXPECT_FALSE(outside->GetCoverage());
}

// An empty result hands the mask to the general path. The cases are a quarter turn, a skew, a
// scale of zero across, sides of two billion pixels, and a bitmap that is not Alpha1 although its
// matrix is plain.
TEST(ScaledStencilMask, RotatedSkewedAndOtherBitmapsAreLeftToTheImagePath) {
  const auto mask = Mask({"#.", ".#"});
  EXPECT_FALSE(ScaledStencilMask::Place(*mask, {0, 1, -1, 0, 5, 5}, Edges::Round));
  EXPECT_FALSE(ScaledStencilMask::Place(*mask, {1, 0, 0.5f, 1, 5, 5}, Edges::Cover));
  EXPECT_FALSE(ScaledStencilMask::Place(*mask, {0, 0, 0, 1, 5, 5}, Edges::Cover));
  EXPECT_FALSE(ScaledStencilMask::Place(*mask, {1e9f, 0, 0, 1e9f, 0, 0}, Edges::Cover));
  const Graphics::Bitmap alpha8(Graphics::Size<int>(2, 2), Graphics::PixelFormat::Alpha8, 72.0f, 72.0f);
  EXPECT_FALSE(ScaledStencilMask::Place(alpha8, {1, 0, 0, 1, 0, 0}, Edges::Cover));
}

// Scopes nest: the end of the inner one must give back the Round of the outer one, and Cover
// returns when the outer one ends.
TEST(ScaledStencilMask, GlyphScopesRoundTheEdgesOnTheirThreadOnly) {
  EXPECT_EQ(ScaledStencilMask::CurrentEdges(), Edges::Cover);
  {
    const ScaledStencilMask::GlyphScope outer;
    {
      const ScaledStencilMask::GlyphScope inner;
      EXPECT_EQ(ScaledStencilMask::CurrentEdges(), Edges::Round);
    }
    EXPECT_EQ(ScaledStencilMask::CurrentEdges(), Edges::Round);
    // Starts as Round, so the Cover expected below can come just from the other thread. The join
    // has to finish before the value is read.
    Edges elsewhere = Edges::Round;
    std::thread([&] { elsewhere = ScaledStencilMask::CurrentEdges(); }).join();
    EXPECT_EQ(elsewhere, Edges::Cover);
  }
  EXPECT_EQ(ScaledStencilMask::CurrentEdges(), Edges::Cover);
}

}  // namespace
}  // namespace scaled_stencil_mask_test
}  // namespace Core
