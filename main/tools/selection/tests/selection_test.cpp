// The rubber band: its gesture, its clamping to the client area and its page.

#include <gtest/gtest.h>

#include "main/tools/selection/view_selection.h"

namespace selection_test {

namespace {

TEST(SelectionTest, Band) {
  const int w = 800;
  const int h = 600;
  const struct {
    const char* name;
    Math::IntegerPoint press, release;
    bool usable;
    float left, top, right, bottom;
  } cases[] = {
      {"click", {100, 100}, {100, 100}, false, 100, 100, 100, 100},
      {"along x only", {100, 100}, {300, 100}, false, 100, 100, 300, 100},
      {"along y only", {100, 100}, {100, 300}, false, 100, 100, 100, 300},
      {"up and left", {300, 300}, {100, 200}, true, 100, 200, 300, 300},
      {"beyond the client", {300, 300}, {-50, 900}, true, 0, 300, 300, 600},
      {"beyond right and top", {300, 300}, {1200, -1}, true, 300, 0, 800, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tools::ViewSelection band(nullptr);
    band.Begin(c.press, 2);
    EXPECT_TRUE(band.IsActive());
    EXPECT_EQ(band.GetPageNumber(), 2);
    EXPECT_EQ(band.End(c.release, w, h), c.usable);
    EXPECT_FALSE(band.IsActive());
    EXPECT_EQ(band.GetBand().left, c.left);
    EXPECT_EQ(band.GetBand().top, c.top);
    EXPECT_EQ(band.GetBand().right, c.right);
    EXPECT_EQ(band.GetBand().bottom, c.bottom);
    // A second end, or a move after it, changes nothing.
    EXPECT_FALSE(band.End({5, 5}, w, h));
    EXPECT_FALSE(band.Track({5, 5}, w, h));
    EXPECT_EQ(band.GetBand().right, c.right);
  }
}

TEST(SelectionTest, NothingBeforeBeginAndResetForgetsThePage) {
  Tools::ViewSelection band(nullptr);
  EXPECT_FALSE(band.Track({10, 10}, 100, 100));
  EXPECT_FALSE(band.End({10, 10}, 100, 100));
  band.Begin({10, 10}, 1);
  EXPECT_TRUE(band.Track({50, 60}, 100, 100));
  band.SetShown(true);
  band.Reset();
  EXPECT_FALSE(band.IsActive());
  EXPECT_FALSE(band.IsShown());
  EXPECT_EQ(band.GetPageNumber(), -1);
  // Begin restarts from idle whatever the state.
  band.Begin({20, 20}, 0);
  EXPECT_TRUE(band.End({40, 50}, 100, 100));
  band.Begin({30, 30}, 0);
  EXPECT_EQ(band.GetBand().right, 30);
}

}  // namespace

}  // namespace selection_test
