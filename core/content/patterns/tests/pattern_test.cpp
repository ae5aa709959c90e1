// Tiling patterns: the tile a brush renders, the switch to the visible area for large steps,
// uncoloured patterns, and the entries a load refuses; shading patterns' smoothness and empty
// paint; what a pattern colour counts as.

#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "core/content/color/color.h"
#include "core/content/color/color_space.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/color/color_space_pattern.h"
#include "core/content/patterns/pattern_shading.h"
#include "core/content/patterns/pattern_tiling.h"
#include "core/content/shadings/tests/shading_fixture.h"
#include "core/objects/base/core_exception.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_source.h"
#include "graphics/solid_brush.h"

namespace pattern_test {
namespace {

using ShadingPages::ShadingFile;
using ShadingPages::TargetWith;

// The default unit square is enough for tests that look only at tile sizes and load results.
std::string Tiling(const std::string& entries, const std::string& content = "0 0 1 1 re f") {
  return ShadingPages::TextStream("/PatternType 1 /TilingType 1 /Resources << >> " + entries, content);
}

// Anything but a bitmap brush gives 0 x 0, so a fallback to a solid brush shows up as a wrong
// size.
Graphics::Size<int> TileSize(const std::shared_ptr<Graphics::Brush>& brush) {
  auto bitmap = std::dynamic_pointer_cast<Graphics::BitmapBrush>(brush);
  return bitmap ? bitmap->GetBitmap()->GetSize() : Graphics::Size<int>(0, 0);
}

TEST(TilingPatternTest, TheTileIsOneStepAtDeviceResolution) {
  // The pattern numbers in the cases below are indexes into this list.
  ShadingFile file({
      Tiling("/PaintType 1 /BBox [0 0 20 20] /XStep 10 /YStep 10"),
      Tiling("/PaintType 1 /BBox [0 0 7.2 7.2] /XStep 7.2 /YStep 7.2"),
      Tiling("/PaintType 1 /BBox [0 0 4 4] /XStep 12 /YStep -6"),
      Tiling("/PaintType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 /Matrix [2 0 0 2 0 0]"),
      Tiling("/PaintType 1 /BBox [0 0 10 10] /XStep 1024 /YStep 1024"),
      Tiling("/PaintType 1 /BBox [0 0 10 10] /XStep 1024.5 /YStep 10"),
  });
  ASSERT_TRUE(file.IsLoaded());
  // Tile sizes follow from ceil(step x scale - 0.01): 7.2 gives 8, 10 at zoom 3 gives 30, and 1024
  // at zoom 0.01 is 10.24 and gives 11. A step of exactly 1024 is not above the limit and still
  // tiles, while 1024.5 in one direction is enough to switch to the visible area, here 64 x 64.
  struct Case {
    const char* what;
    int pattern;
    float zoom;
    int width, height;
    bool repeats;
  } cases[] = {
      {"a BBox larger than the step: one step", 0, 1, 10, 10, true},
      {"7.2 units round up", 1, 1, 8, 8, true},
      {"a step larger than the BBox, a negative step by its magnitude", 2, 1, 12, 6, true},
      {"the zoom gives device pixels", 0, 3, 30, 30, true},
      {"a pattern matrix that scales by 2", 3, 1, 20, 20, true},
      {"steps of 1024 keep the tile", 4, 0.01f, 11, 11, true},
      {"a step above 1024 renders the visible area", 5, 1, 64, 64, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto pattern = file.Get<Core::PatternTiling>(c.pattern, Core::ERK_Pattern);
    ASSERT_TRUE(pattern);
    const auto brush = pattern->CreateBrush(TargetWith(Graphics::Matrix(c.zoom, 0, 0, c.zoom, 0, 0)), 0xFF000000u);
    const auto size = TileSize(brush);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    auto bitmap = std::dynamic_pointer_cast<Graphics::BitmapBrush>(brush);
    ASSERT_TRUE(bitmap);
    // The extend mode tells the two kinds of brush apart: the tile repeats, the visible area does
    // not.
    EXPECT_EQ(bitmap->GetExtendModeX() == Graphics::ExtendMode::Repeat, c.repeats);
  }
  // The file gives this YStep as -6.
  EXPECT_EQ(file.Get<Core::PatternTiling>(2, Core::ERK_Pattern)->GetYStep(), 6.0f);
}

// Each object has one defect: a zero XStep, a missing XStep, a BBox without width, and resources
// that name the pattern itself. The reference 8 0 R is the fourth object, as numbering starts at
// 5.
TEST(TilingPatternTest, ALoadRefusesStepsWithoutSizeAndAPatternThatUsesItself) {
  ShadingFile file({
      Tiling("/PaintType 1 /BBox [0 0 10 10] /XStep 0 /YStep 10"),
      Tiling("/PaintType 1 /BBox [0 0 10 10] /YStep 10"),
      Tiling("/PaintType 1 /BBox [0 0 0 10] /XStep 10 /YStep 10"),
      ShadingPages::TextStream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
                               "/Resources << /Pattern << /Me 8 0 R >> >>",
                               "/Pattern cs /Me scn 0 0 10 10 re f"),
  });
  ASSERT_TRUE(file.IsLoaded());
  for (int i = 0; i < 4; ++i) {
    Core::PatternTiling pattern;
    // Loading directly lets the exception through, while fetching the same object from the file
    // ends in a null pointer.
    EXPECT_THROW(file.LoadInto(pattern, i), Core::CObjects_Exception) << i;
    EXPECT_FALSE(file.Get<Core::PatternTiling>(i, Core::ERK_Pattern)) << i;
  }
}

TEST(TilingPatternTest, AnUncolouredPatternPaintsTheColourItIsGiven) {
  ShadingFile file({Tiling("/PaintType 2 /BBox [0 0 10 10] /XStep 10 /YStep 10"),
                    Tiling("/PaintType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10")});
  auto uncoloured = file.Get<Core::PatternTiling>(0, Core::ERK_Pattern);
  auto coloured = file.Get<Core::PatternTiling>(1, Core::ERK_Pattern);
  ASSERT_TRUE(uncoloured && coloured);
  // The tile goes into the target's shape mask, so what comes back is a solid brush with the given
  // colour, its half alpha included.
  auto solid = std::dynamic_pointer_cast<Graphics::SolidBrush>(
      uncoloured->CreateBrush(TargetWith(Graphics::Matrix()), 0x800080FFu));
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->GetColor().ToARGB(), 0x800080FFu);

  // Only the uncoloured pattern's colour takes values of the underlying space.
  auto space = std::make_shared<Core::ColorSpacePattern>(Core::ColorSpaceDeviceRgb::Instance());
  // Both colours get the same three values. The coloured pattern brings its own colours, so its
  // component count stays 0.
  const Core::Color onUncoloured(space, uncoloured, {0, 0.5f, 1});
  const Core::Color onColoured(space, coloured, {0, 0.5f, 1});
  EXPECT_TRUE(onUncoloured.IsUncoloredPattern());
  EXPECT_EQ(onUncoloured.GetComponentCount(), 3);
  EXPECT_FALSE(onColoured.IsUncoloredPattern());
  EXPECT_EQ(onColoured.GetComponentCount(), 0);
}

// The three patterns have no graphics state, one with a smoothness, and no shading at all. The
// last must still load and paint nothing, unlike a tiling pattern with a missing step, which is
// refused.
TEST(ShadingPatternTest, SmoothnessAndEmptyPaint) {
  const std::string axial =
      "<< /ShadingType 2 /Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] "
      "/C1 [1] /N 1 >> >>";
  ShadingFile file({"<< /PatternType 2 /Shading " + axial + " >>",
                    "<< /PatternType 2 /Shading " + axial + " /ExtGState << /SM 0.25 >> >>", "<< /PatternType 2 >>"});
  auto plain = file.Get<Core::PatternShading>(0, Core::ERK_Pattern);
  auto smooth = file.Get<Core::PatternShading>(1, Core::ERK_Pattern);
  auto empty = file.Get<Core::PatternShading>(2, Core::ERK_Pattern);
  ASSERT_TRUE(plain && smooth && empty);
  EXPECT_EQ(plain->GetSmoothness(), 0.002f);
  // 0.25 has an exact binary form, so plain equality holds after parsing.
  EXPECT_EQ(smooth->GetSmoothness(), 0.25f);
  EXPECT_FALSE(empty->GetShading());
  auto transparent =
      std::dynamic_pointer_cast<Graphics::SolidBrush>(empty->CreateBrush(TargetWith(Graphics::Matrix()), 0));
  ASSERT_TRUE(transparent);
  EXPECT_EQ(transparent->GetColor().a, 0.0f);
  // The shading's brush is made under the pattern matrix and leaves the target's transform alone.
  const auto context = TargetWith(Graphics::Matrix(2, 0, 0, 2, 1, 1));
  EXPECT_TRUE(plain->CreateBrush(context, 0));
  // The transform set above is not the identity, so resetting the target to the identity instead
  // of restoring it would fail here.
  EXPECT_EQ(context.GetTarget()->GetTransform(), Graphics::Matrix(2, 0, 0, 2, 1, 1));
}

}  // namespace
}  // namespace pattern_test

namespace pattern_test {
namespace {

// Four threads ask one pattern for tiles at four zooms, so several of them may need the cell drawn
// at the same time. The triangle in the content is left open, which makes drawing close a path in
// the shared model, the step that the pattern's lock guards.
TEST(TilingPatternTest, ThreadsBuildTilesOfOnePatternAtOnce) {
  ShadingFile file({Tiling("/PaintType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10", "0 0 m 10 0 l 5 8 l f 1 1 3 3 re f")});
  auto pattern = file.Get<Core::PatternTiling>(0, Core::ERK_Pattern);
  ASSERT_TRUE(pattern);
  std::array<int, 4> widths{};
  std::vector<std::thread> workers;
  for (std::size_t t = 0; t < widths.size(); ++t) {
    workers.emplace_back([&, t] {
      for (int round = 0; round < 10; ++round) {
        // The thread number shifts the sequence: thread 0 starts at zoom 1 and thread 3 at zoom 4.
        // After ten rounds they end at zooms 2, 3, 4 and 1.
        const float zoom = 1.0f + static_cast<float>((round + static_cast<int>(t)) % 4);
        // Each thread writes only its own element and makes its own target, which leaves the
        // pattern as the shared object under test.
        widths[t] = TileSize(pattern->CreateBrush(TargetWith(Graphics::Matrix(zoom, 0, 0, zoom, 0, 0)), 0)).width;
      }
    });
  }
  // The widths are read only after the joins, so the main thread sees the finished writes.
  for (auto& worker : workers) worker.join();
  // A zero would mean that a thread got something other than a bitmap tile; the last rounds give
  // 20, 30, 40 and 10.
  for (const int width : widths) EXPECT_GT(width, 0);
}

}  // namespace
}  // namespace pattern_test
