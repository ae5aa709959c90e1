// Where glyph masks are placed does not depend on the floating-point rounding mode of the caller:
// origins on, just short of and just past the quarter-pixel grid land on the same pixels under
// every mode.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <vector>

#include "base/new_shared.h"
#include "graphics/geometry.h"
#include "software/sw_glyph_masks.h"
#include "test_glyph_figure.h"

namespace sw_glyph_masks_test {
namespace {

using namespace Graphics;

struct Where {
  const SwCoverageMask* mask;
  std::int64_t left;
  std::int64_t top;
  bool operator==(const Where&) const = default;
};

TEST(SwGlyphMasksTest, PlacementsDoNotDependOnTheRoundingMode) {
  auto glyph = TestGlyphFigure();
  glyph->SetStableId(Geometry::NewStableId());
  // Grid lines and their neighbours: a hair short (counted as on the line), just beyond the snap,
  // halves and quarters, tiny and large origins of both signs.
  std::vector<float> origins;
  for (const float line :
       {0.0f, 0.25f, 0.5f, 1.0f, 7.75f, -0.25f, -1.0f, -13.5f, 1024.0f, 65536.25f, -65536.25f, 3000000.0f}) {
    for (const float offset : {0.0f, -1.0f / 256.0f, 1.0f / 256.0f, -1.0f / 512.0f, 1e-7f, -1e-7f, 1e-30f, -1e-30f}) {
      origins.push_back(line + offset);
      origins.push_back(std::nextafter(line + offset, 1e9f));
      origins.push_back(std::nextafter(line + offset, -1e9f));
    }
  }
  const int modes[] = {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD};
  const int previous = std::fegetround();
  for (const float x : origins) {
    for (const float y : {0.0f, 5.99999f, -2.00001f}) {
      const Matrix transform(14, 0, 0, -14, x, y + x / 8.0f);
      std::vector<Where> placements;
      for (const int mode : modes) {
        ASSERT_EQ(std::fesetround(mode), 0);
        SwGlyphMasks::Placed placed;
        const bool done = SwGlyphMasks::Place(*glyph, transform, placed);
        std::fesetround(previous);
        ASSERT_TRUE(done) << x << ", " << transform.f;
        placements.push_back({placed.mask, placed.left, placed.top});
      }
      for (std::size_t k = 1; k < placements.size(); ++k) {
        EXPECT_EQ(placements[k], placements[0]) << "origin " << x << ", " << transform.f << ", mode " << modes[k];
      }
    }
  }
}

}  // namespace
}  // namespace sw_glyph_masks_test
