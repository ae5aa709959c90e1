// The page-flip layout: the open spread fitted into the client area, and its page steps.

#include <gtest/gtest.h>

#include <cmath>

#include "main/view/flipper/state_flipper.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_rows_state.h"
#include "main/view/tests/fake_view.h"

namespace state_flipper_test {
namespace {

using View::PageManager;
using ViewTest::Fixture;
using ViewTest::Letters;

using Placed = std::vector<std::pair<int, Math::Rectangle>>;

// A view switched to the book from the continuous layout, as the document view does.
void OpenBook(Fixture& f, Math::Point client) {
  f.view.client = client;
  f.view.Relayout();
  f.view.SetLayout(PageManager::kFlipper);
}

TEST(StateFlipperTest, TheSpreadIsFittedIntoTheClient) {
  struct Case {
    const char* name;
    std::vector<ViewTest::FakePage> pages;
    Math::Point client;
    int page;
    Placed placed;
    float zoom;
  };
  const Case cases[] = {
      // The spread 1224 × 792 in 1224 × 1000: full size, centred vertically. The first page
      // stands alone on the right.
      {"first spread", Letters(3), {1224, 1000}, 1, {{0, {612, 104, 1224, 896}}}, 100},
      {"second spread", Letters(3), {1224, 1000}, 2, {{1, {0, 104, 612, 896}}, {2, {612, 104, 1224, 896}}}, 100},
      // Half size, centred across.
      {"wide client", Letters(3), {2000, 396}, 3, {{1, {694, 0, 1000, 396}}, {2, {1000, 0, 1306, 396}}}, 50},
      // A smaller page is centred in the slot of the largest.
      {"smaller page",
       {{612, 792}, {300, 400}, {612, 792}},
       {1224, 792},
       2,
       {{1, {156, 196, 456, 596}}, {2, {612, 0, 1224, 792}}},
       100},
      // The last spread of an even page count has no right page.
      {"last of four", Letters(4), {1224, 1000}, 4, {{3, {0, 104, 612, 896}}}, 100},
  };
  for (const Case& c : cases) {
    Fixture f(c.pages);
    OpenBook(f, c.client);
    ASSERT_NE(dynamic_cast<View::StateFlipper*>(&f.view.GetPageManager().GetLayoutState()), nullptr) << c.name;
    f.view.GoToPage(c.page);
    f.view.Relayout();
    const auto placed = f.view.Placed();
    ASSERT_EQ(placed.size(), c.placed.size()) << c.name;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].first, c.placed[i].first) << c.name;
      EXPECT_FLOAT_EQ(placed[i].second.left, c.placed[i].second.left) << c.name << " " << i;
      EXPECT_FLOAT_EQ(placed[i].second.top, c.placed[i].second.top) << c.name << " " << i;
      EXPECT_FLOAT_EQ(placed[i].second.right, c.placed[i].second.right) << c.name << " " << i;
      EXPECT_FLOAT_EQ(placed[i].second.bottom, c.placed[i].second.bottom) << c.name << " " << i;
    }
    EXPECT_FLOAT_EQ(f.view.GetZoom(), c.zoom) << c.name;
  }
}

TEST(StateFlipperTest, SpreadSteps) {
  Fixture f(Letters(6));
  OpenBook(f, {1224, 1000});
  auto& manager = f.view.GetPageManager();
  EXPECT_TRUE(manager.IsAtFirstPage());
  EXPECT_FALSE(manager.PreviousPage());
  // Pages 2 and 3 form one spread: going from 2 to 3 changes nothing.
  EXPECT_TRUE(manager.GoToPage(3));
  EXPECT_EQ(f.view.GetCurrentPage(), 2);
  EXPECT_FALSE(manager.GoToPage(3));
  for (int expected : {4, 6}) {
    EXPECT_TRUE(manager.NextPage());
    EXPECT_EQ(f.view.GetCurrentPage(), expected);
  }
  EXPECT_TRUE(manager.IsAtLastPage());
  EXPECT_FALSE(manager.NextPage());
  for (int expected : {4, 2, 1}) {
    EXPECT_TRUE(manager.PreviousPage());
    EXPECT_EQ(f.view.GetCurrentPage(), expected);
  }
  // Leaving the book on its second spread: its left page is current in the single layout.
  manager.GoToPage(2);
  f.view.SetLayout(PageManager::kSingle);
  EXPECT_NE(dynamic_cast<View::StateSingle*>(&manager.GetLayoutState()), nullptr);
  EXPECT_EQ(f.view.GetCurrentPage(), 2);
}

TEST(StateFlipperTest, ABookWithoutPagesIsEmpty) {
  Fixture f({});
  OpenBook(f, {1000, 700});
  EXPECT_TRUE(f.view.Placed().empty());
  EXPECT_TRUE(std::isfinite(f.view.GetZoom()));
}

}  // namespace
}  // namespace state_flipper_test
