// The thumbnail grid: cell size, columns and rows, thumbnail rectangles and zoom changes.

#include <gtest/gtest.h>

#include "main/view/layout/multiply_state.h"
#include "main/view/layout/page_info.h"
#include "main/view/tests/fake_view.h"

namespace multiply_state_test {
namespace {

using ViewTest::FakePage;
using ViewTest::Fixture;
using ViewTest::Letters;

View::MultiplyState& Grid(Fixture& f) {
  return dynamic_cast<View::MultiplyState&>(f.view.GetPageManager().GetLayoutState());
}

TEST(MultiplyStateTest, GridFollowsWidthPageCountAndZoom) {
  struct Case {
    int pages;
    float clientWidth;
    float zoom;
    int cell;
    int columns;
    int rows;
  };
  const Case cases[] = {
      {17, 500, 100, 160, 3, 6},  // (500 - 10) / 160 = 3
      {7, 500, 100, 160, 3, 3},  // the last row holds one thumbnail
      {17, 100, 100, 160, 1, 17},  // narrower than one cell: still one column
      {2, 1000, 100, 160, 2, 1},  // fewer pages than columns
      {17, 500, 50, 80, 6, 3},    {17, 500, 400, 640, 1, 17},
  };
  for (const Case& c : cases) {
    Fixture f(Letters(c.pages), View::PageManager::kMultiple);
    f.view.client = Math::Point(c.clientWidth, 700);
    f.view.StoreZoom(c.zoom);
    View::MultiplyState::GridMetrics metrics;
    Grid(f).ComputeGridMetrics(c.zoom, metrics);
    const std::string what = std::to_string(c.pages) + " pages at " + std::to_string(c.clientWidth);
    EXPECT_EQ(metrics.cell, c.cell) << what;
    EXPECT_EQ(metrics.columns, c.columns) << what;
    EXPECT_EQ(metrics.rows, c.rows) << what;
  }
}

TEST(MultiplyStateTest, WithoutPagesTheMetricsStayAndTheExtentIsTheMargins) {
  Fixture f({}, View::PageManager::kMultiple);
  View::MultiplyState::GridMetrics metrics{7, 8, 9};
  Grid(f).ComputeGridMetrics(100, metrics);
  EXPECT_EQ(metrics.cell, 7);
  f.view.Relayout();
  EXPECT_FLOAT_EQ(Grid(f).GetWidth(), 10);
  EXPECT_FLOAT_EQ(Grid(f).GetHeight(), 6);
  EXPECT_EQ(f.view.GetPageManager().GetPlacedPageCount(), 0);
}

TEST(MultiplyStateTest, ThumbnailsKeepTheirAspectInsideTheirCells) {
  Fixture f({FakePage{792, 612}, FakePage{612, 792}, FakePage{500, 500}, FakePage{}}, View::PageManager::kMultiple);
  f.view.client = Math::Point(500, 700);
  f.view.Relayout();
  EXPECT_FLOAT_EQ(Grid(f).GetWidth(), 490);
  EXPECT_FLOAT_EQ(Grid(f).GetHeight(), 326);
  const auto placed = f.view.Placed();
  ASSERT_EQ(placed.size(), 4u);
  // Landscape: 136 wide, 136 * 612 / 792 high, centred vertically in the area.
  const Math::Rectangle landscape = placed[0].second;
  EXPECT_FLOAT_EQ(landscape.left, 17);
  EXPECT_FLOAT_EQ(landscape.right - landscape.left, 136);
  EXPECT_NEAR(landscape.bottom - landscape.top, 105.09, 0.01);
  EXPECT_NEAR(landscape.top, 7 + (136 - 105.09) / 2, 0.01);
  // Portrait: centred horizontally in the second cell.
  const Math::Rectangle portrait = placed[1].second;
  EXPECT_FLOAT_EQ(portrait.top, 7);
  EXPECT_FLOAT_EQ(portrait.bottom - portrait.top, 136);
  EXPECT_NEAR(portrait.left, 165 + 12 + (136 - 105.09) / 2, 0.01);
  // Square: the whole area.
  EXPECT_FLOAT_EQ(placed[2].second.left, 5 + 320 + 12);
  EXPECT_FLOAT_EQ(placed[2].second.right, 5 + 320 + 12 + 136);
  // The fourth page starts the second row.
  EXPECT_EQ(placed[3].first, 3);
  EXPECT_FLOAT_EQ(placed[3].second.top, 160 + 7);
}

TEST(MultiplyStateTest, OnlyRowsFromTheScrollPositionArePlaced) {
  Fixture f(Letters(300), View::PageManager::kMultiple);
  f.view.client = Math::Point(500, 400);
  f.view.Relayout();
  Grid(f).SetScrollPosition(0, 1603);  // row 10 at its top
  f.view.Relayout();
  const auto placed = f.view.Placed();
  ASSERT_FALSE(placed.empty());
  EXPECT_EQ(placed.front().first, 30);
  EXPECT_LE(placed.size(), 12u);
}

TEST(MultiplyStateTest, ZoomKeepsTheRowAndTheOffsetInsideIt) {
  struct Case {
    int pages;
    int scrollY;
    float oldZoom;
    float newZoom;
    int expected;
  };
  const Case cases[] = {
      {60, 170, 100, 200, 340},  // row 1, 10 pixels into it: 20 + 320
      {60, 170, 100, 100, 170},  // unchanged zoom
      {3, 170, 100, 200, 966 - 700},  // would pass the end of the grid (3 rows of 320)
  };
  for (const Case& c : cases) {
    Fixture f(Letters(c.pages), View::PageManager::kMultiple);
    f.view.client = Math::Point(500, 700);
    Grid(f).SetScrollPosition(0, c.scrollY);
    float newZoom = c.newZoom;
    float oldZoom = c.oldZoom;
    EXPECT_EQ(Grid(f).OnZoomChanged(newZoom, oldZoom), 1);
    EXPECT_EQ(Grid(f).GetScrollY(), c.expected) << c.pages << " pages";
  }
}

TEST(MultiplyStateTest, ScrollBySetsThePositionAndNavigationDoesNothing) {
  Fixture f(Letters(5), View::PageManager::kMultiple);
  auto& grid = Grid(f);
  grid.ScrollBy(3, 40);
  EXPECT_EQ(grid.GetScrollX(), 3);
  EXPECT_EQ(grid.GetScrollY(), 40);
  int page = 3;
  EXPECT_FALSE(grid.SetCurrentPage(page, true));
  EXPECT_TRUE(grid.NextPage());
  EXPECT_FALSE(grid.IsAtLastPage());
  EXPECT_EQ(grid.SwitchToSingle(1, 0, 0).get(), &grid);
}

}  // namespace
}  // namespace multiply_state_test
