// The continuous layout: extent, placement, scrolling and page steps over letter-size pages.

#include <gtest/gtest.h>

#include "main/view/layout/layout_state.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_rows_state.h"
#include "main/view/tests/fake_view.h"

namespace state_continuous_test {
namespace {

using ViewTest::Fixture;
using ViewTest::Letters;

struct Placed {
  int index;
  Math::Rectangle page;
  Math::Rectangle visible;
};

void ExpectRect(const Math::Rectangle& actual, const Math::Rectangle& expected, const std::string& what) {
  EXPECT_FLOAT_EQ(actual.left, expected.left) << what;
  EXPECT_FLOAT_EQ(actual.top, expected.top) << what;
  EXPECT_FLOAT_EQ(actual.right, expected.right) << what;
  EXPECT_FLOAT_EQ(actual.bottom, expected.bottom) << what;
}

TEST(StateContinuousTest, ThreeLetterPagesAtFullSize) {
  Fixture f(Letters(3));
  f.view.Relayout();
  auto& state = f.view.GetPageManager().GetLayoutState();
  EXPECT_FLOAT_EQ(state.GetHeight(), 2436);
  EXPECT_FLOAT_EQ(state.GetWidth(), 616);
  EXPECT_FLOAT_EQ(state.GetSingleColumnOffset(1), 820);
  EXPECT_FLOAT_EQ(state.GetSingleColumnOffset(2), 1616);

  struct Case {
    int scrollY;
    std::vector<Placed> placed;
  };
  const Case cases[] = {
      {0, {{0, {192, 24, 804, 816}, {192, 24, 804, 700}}}},
      {500, {{0, {192, -476, 804, 316}, {192, 0, 804, 316}}, {1, {192, 320, 804, 1112}, {192, 320, 804, 700}}}},
  };
  for (const Case& c : cases) {
    state.SetScrollPosition(0, c.scrollY);
    f.view.Relayout();
    EXPECT_EQ(f.view.GetCurrentPage(), 1) << c.scrollY;
    auto& manager = f.view.GetPageManager();
    ASSERT_EQ(manager.GetPlacedPageCount(), static_cast<int>(c.placed.size())) << c.scrollY;
    std::size_t i = 0;
    for (auto page = manager.FirstVisiblePage(); page; page = manager.NextVisiblePage(), ++i) {
      const std::string what = "scroll " + std::to_string(c.scrollY) + " page " + std::to_string(i);
      EXPECT_EQ(page->GetPageIndex(), c.placed[i].index) << what;
      ExpectRect(page->GetPageRect(), c.placed[i].page, what);
      ExpectRect(page->GetRect(), c.placed[i].visible, what);
    }
  }
  EXPECT_EQ(f.view.ranges, Math::Point(616, 2436));
}

TEST(StateContinuousTest, AShortDocumentIsCentredAndUnscrolled) {
  Fixture f({{300, 200}, {300, 200}});
  f.view.GetPageManager().GetLayoutState().SetScrollPosition(0, 40);
  f.view.Relayout();
  // Height 24 + 2 × 204 + 24 = 456, so the column moves down by (700 − 456) / 2.
  const auto placed = f.view.Placed();
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_FLOAT_EQ(placed[0].second.top, 24 + 122);
  EXPECT_FLOAT_EQ(placed[1].second.top, 24 + 204 + 122);
  EXPECT_EQ(f.view.GetPageManager().GetLayoutState().GetScrollY(), 0);
}

TEST(StateContinuousTest, IsAtLastPageWithinTheBottomMargin) {
  Fixture f(Letters(3));
  f.view.client = {1000, 1000};
  f.view.Relayout();
  auto& state = f.view.GetPageManager().GetLayoutState();
  struct Case {
    int scrollY;
    bool last;
  };
  // The end of the column is 2436 − 1000 = 1436; 24 pixels before it counts as the end, while
  // page 2 is still the top page.
  for (const Case& c : {Case{0, false}, Case{1411, false}, Case{1412, true}, Case{1436, true}}) {
    f.view.GetPageManager().VerticalScroll(state.GetScrollY(), c.scrollY, View::LayoutState::kThumbTrack);
    f.view.Relayout();
    EXPECT_EQ(state.GetScrollY(), c.scrollY);
    EXPECT_EQ(f.view.GetPageManager().IsAtLastPage(), c.last) << c.scrollY;
    EXPECT_LT(f.view.GetCurrentPage(), 3) << c.scrollY;
  }
}

TEST(StateContinuousTest, ScrollingAcrossPagesIsContinuous) {
  Fixture f(Letters(6));
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  auto& state = manager.GetLayoutState();
  // Line by line down the column: each step moves exactly 40 pixels and the top page follows.
  for (int y = 0; y <= 3000; y += 40) {
    manager.ScrollBy(0, 40);
    f.view.Relayout();
    ASSERT_EQ(state.GetScrollY(), y + 40);
    EXPECT_EQ(f.view.scrollPositions[View::BaseDocumentView::kVertical], y + 40);
    const auto placed = f.view.Placed();
    ASSERT_FALSE(placed.empty());
    // The first placed page's top, as a document offset, stays where the strip puts it.
    const float documentTop = placed[0].second.top + static_cast<float>(y + 40);
    EXPECT_FLOAT_EQ(documentTop, state.GetSingleColumnOffset(placed[0].first)) << y;
    EXPECT_EQ(f.view.GetCurrentPage(), placed[0].first + 1) << y;
  }
  // Page 4 begins at 24 + 3 × 796 = 2412: once its top passes the client's top it is current.
  EXPECT_EQ(f.view.GetCurrentPage(), 4);
}

TEST(StateContinuousTest, ScrollCodes) {
  struct Case {
    int code;
    bool relative;
    bool downward;
  };
  for (const Case& c : {Case{1, true, false}, Case{2, true, true}, Case{4, true, true}, Case{6, false, false},
                        Case{7, false, false}, Case{8, false, true}, Case{10, true, false}}) {
    EXPECT_EQ(View::LayoutState::IsRelative(c.code), c.relative) << c.code;
    EXPECT_EQ(View::LayoutState::IsDownward(c.code), c.downward) << c.code;
  }
}

TEST(StateContinuousTest, ADownwardScrollIntoTheGapReachesTheNextPage) {
  Fixture f(Letters(3));
  f.view.Relayout();
  auto& state = f.view.GetPageManager().GetLayoutState();
  // Page 2 begins at 820; 818 lies in the gap above it.
  EXPECT_EQ(state.PageAtPosition(0, 818, View::LayoutState::kLineDown), 2);
  EXPECT_EQ(state.PageAtPosition(0, 818, View::LayoutState::kLineUp), 1);
}

TEST(StateContinuousTest, ValidateVerticalPosition) {
  struct Case {
    std::vector<ViewTest::FakePage> pages;
    float proposed;
    float limited;
    bool changed;
  };
  // The last row: a column of 552 pixels in a client 700 high.
  for (const Case& c : {Case{Letters(3), -50, 0, false}, Case{Letters(3), 5000, 1736, true},
                        Case{Letters(3), 300, 300, true}, Case{{{612, 500}}, 300, 0, false}}) {
    Fixture f(c.pages);
    f.view.Relayout();
    float position = c.proposed;
    EXPECT_EQ(f.view.GetPageManager().ValidateVerticalPosition(position), c.changed) << c.proposed;
    EXPECT_FLOAT_EQ(position, c.limited) << c.proposed;
  }
}

TEST(StateContinuousTest, ZoomingOutPastTheEndComesBackToTheEnd) {
  Fixture f(Letters(3));
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  manager.VerticalScroll(0, 1736, View::LayoutState::kThumbTrack);
  f.view.Relayout();
  ASSERT_EQ(f.view.GetCurrentPage(), 3);
  f.view.SetZoom(50);
  auto& state = manager.GetLayoutState();
  // Height at 50 %: 24 + 3 × 400 + 24 = 1248; the end is 548.
  EXPECT_FLOAT_EQ(state.GetHeight(), 1248);
  EXPECT_LE(state.GetScrollY(), 548);
  EXPECT_FALSE(f.view.Placed().empty());
}

TEST(StateContinuousTest, PreviousPageFirstShowsTheTopOfTheCurrentPage) {
  Fixture f(Letters(8));
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  auto& state = manager.GetLayoutState();
  struct Step {
    bool changed;
    int page;
    int scrollY;
  };
  // Page 5 begins at 24 + 4 × 796 = 3208; 100 pixels into it its top is cut off.
  manager.VerticalScroll(0, 3308, View::LayoutState::kThumbTrack);
  f.view.Relayout();
  ASSERT_EQ(f.view.GetCurrentPage(), 5);
  for (const Step& s : {Step{true, 5, 3208}, Step{true, 4, 2412}}) {  // pixels, not command ids
    EXPECT_EQ(manager.PreviousPage(), s.changed);
    EXPECT_EQ(f.view.GetCurrentPage(), s.page);
    EXPECT_EQ(state.GetScrollY(), s.scrollY);
  }
  // Page 1 with its top cut off: the step scrolls to the top, then reports no change.
  manager.VerticalScroll(state.GetScrollY(), 50, View::LayoutState::kThumbTrack);
  f.view.Relayout();
  ASSERT_EQ(f.view.GetCurrentPage(), 1);
  EXPECT_TRUE(manager.PreviousPage());
  EXPECT_EQ(state.GetScrollY(), 0);
  EXPECT_FALSE(manager.PreviousPage());
}

TEST(StateContinuousTest, GoToPageAndNextPage) {
  Fixture f(Letters(4));
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  auto& state = manager.GetLayoutState();
  const int before = f.view.relayouts;
  // The current page with its top showing: nothing to do.
  EXPECT_FALSE(manager.GoToPage(1));
  EXPECT_EQ(f.view.relayouts, before);
  for (int refused : {0, -1, 5}) EXPECT_FALSE(manager.GoToPage(refused)) << refused;
  EXPECT_TRUE(manager.GoToPage(3));
  EXPECT_EQ(state.GetScrollY(), 1616);
  EXPECT_EQ(f.view.Placed().front().first, 2);
  EXPECT_TRUE(manager.NextPage());
  EXPECT_EQ(f.view.GetCurrentPage(), 4);
  EXPECT_FALSE(manager.NextPage());
}

TEST(StateContinuousTest, AutoScrollStepsTenPixelsEveryTick) {
  Fixture f(Letters(3));
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  auto& state = manager.GetLayoutState();
  EXPECT_FALSE(manager.UpdateAutoScroll({500, 300}));
  EXPECT_TRUE(manager.UpdateAutoScroll({500, 800}));
  EXPECT_EQ(f.view.timerInterval, 10u);
  for (int tick = 1; tick <= 3; ++tick) {
    manager.OnTimer();
    EXPECT_EQ(state.GetScrollY(), 10 * tick);
  }
  manager.StopAutoScroll();
  EXPECT_EQ(f.view.timerInterval, 0u);
  manager.OnTimer();
  EXPECT_EQ(state.GetScrollY(), 30);
  // Upwards at the top nothing moves.
  manager.VerticalScroll(30, 0, View::LayoutState::kThumbTrack);
  EXPECT_TRUE(manager.UpdateAutoScroll({500, -5}));
  EXPECT_FALSE(state.AutoScrollStep(0, -1));
}

TEST(StateContinuousTest, HandDragFollowsTheMouse) {
  Fixture f(Letters(3));
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  manager.DragTo({10, 10});  // no drag begun
  EXPECT_EQ(manager.GetLayoutState().GetScrollY(), 0);
  manager.BeginDrag({400, 600});
  manager.DragTo({400, 100});
  EXPECT_EQ(manager.GetLayoutState().GetScrollY(), 500);
  manager.DragTo({400, 500});
  EXPECT_EQ(manager.GetLayoutState().GetScrollY(), 100);
}

TEST(StateContinuousTest, RulersShiftThePagesRight) {
  Fixture f({{1200, 800}, {600, 800}});
  f.view.SetRulersShown(true);
  f.view.Relayout();
  // Width 23 + 1200 + 4 = 1227: the widest page starts at (1227 − 1200 − 4) / 2 + 11 = 22.5.
  const auto placed = f.view.Placed();
  ASSERT_FALSE(placed.empty());
  EXPECT_FLOAT_EQ(placed[0].second.left, 22.5f);
}

TEST(StateContinuousTest, FirstPageOnRightFollowsTheCatalog) {
  struct Case {
    const char* layout;
    bool right;
  };
  for (const Case& c : {Case{"TwoColumnRight", true}, Case{"TwoPageRight", true}, Case{"TwoPageLeft", false},
                        Case{"SinglePage", false}, Case{"", false}}) {
    Fixture f(Letters(2));
    f.document->pageLayout = c.layout;
    EXPECT_EQ(f.view.GetPageManager().GetLayoutState().IsFirstPageOnRight(), c.right) << c.layout;
  }
}

TEST(StateContinuousTest, AnEmptyDocumentHasOnlyItsMargins) {
  Fixture f({});
  f.view.Relayout();
  auto& state = f.view.GetPageManager().GetLayoutState();
  EXPECT_FLOAT_EQ(state.GetHeight(), 48);
  EXPECT_TRUE(f.view.GetPageManager().IsEmpty());
  EXPECT_EQ(state.PageAtPosition(0, 10, View::LayoutState::kLineDown), 1);
}

}  // namespace
}  // namespace state_continuous_test

namespace state_continuous_test {
namespace {

TEST(StateContinuousTest, ADocumentThatLostPagesStillShowsOne) {
  ViewTest::Fixture f(ViewTest::Letters(6));
  f.view.GoToPage(6);
  ASSERT_EQ(f.view.GetCurrentPage(), 6);
  // Two tall pages are left: the old position lies inside the shorter column.
  f.document->pages.assign(2, ViewTest::FakePage{612, 3000});
  f.view.Relayout();
  EXPECT_EQ(f.view.GetCurrentPage(), 2);
  EXPECT_FALSE(f.view.GetPageManager().IsEmpty());
}

}  // namespace
}  // namespace state_continuous_test
