// The single-page layout: placement, page per screen, scrolling, page steps and the hand tool.

#include <gtest/gtest.h>

#include "main/view/layout/page_info.h"
#include "main/view/layout/page_rows_state.h"
#include "main/view/tests/fake_view.h"

namespace state_single_test {
namespace {

using View::LayoutState;
using View::PageManager;
using ViewTest::Fixture;
using ViewTest::Letters;

void ExpectRect(const Math::Rectangle& actual, const Math::Rectangle& expected, const std::string& what) {
  EXPECT_FLOAT_EQ(actual.left, expected.left) << what;
  EXPECT_FLOAT_EQ(actual.top, expected.top) << what;
  EXPECT_FLOAT_EQ(actual.right, expected.right) << what;
  EXPECT_FLOAT_EQ(actual.bottom, expected.bottom) << what;
}

View::StateSingle& Single(Fixture& f) {
  return dynamic_cast<View::StateSingle&>(f.view.GetPageManager().GetLayoutState());
}

TEST(StateSingleTest, PlacementAndScrollBars) {
  struct Case {
    const char* name;
    std::vector<ViewTest::FakePage> pages;
    Math::Point client;
    bool rulers;
    int page;
    Math::Rectangle placed;
    bool pagePerScreen;
    Math::Point ranges;
    int position;
  };
  const Case cases[] = {
      // The page with its gap needs 796 pixels: one client height per page.
      {"letter page 2", Letters(3), {1000, 900}, false, 2, {192, 52, 804, 844}, true, {616, 2700}, 900},
      // Page 1 needs its top margin too (820), and still fits.
      {"letter page 1", Letters(3), {1000, 900}, false, 1, {192, 52, 804, 844}, true, {616, 2700}, 0},
      {"letter page 3", Letters(3), {1000, 900}, false, 3, {192, 52, 804, 844}, true, {616, 2700}, 1800},
      // Taller than the client: page 1 starts below the top margin, others at the top edge.
      {"tall page 1", Letters(3), {1000, 700}, false, 1, {192, 24, 804, 816}, false, {616, 2436}, 0},
      {"tall page 2", Letters(3), {1000, 700}, false, 2, {192, 0, 804, 792}, false, {616, 2436}, 820},
      // A narrow page is centred in the client less the gap, shifted by half the ruler width.
      {"narrow with rulers",
       {{300, 400}, {300, 400}},
       {1000, 900},
       true,
       2,
       {359, 248, 659, 648},
       true,
       {327, 1800},
       900},
      // A page wider than the client starts at the ruler.
      {"wide with rulers",
       {{1200, 400}, {1200, 400}},
       {1000, 900},
       true,
       2,
       {23, 248, 1223, 648},
       true,
       {1227, 1800},
       900},
  };
  for (const Case& c : cases) {
    Fixture f(c.pages, PageManager::kSingle);
    f.view.client = c.client;
    f.view.SetRulersShown(c.rulers);
    f.view.Relayout();
    f.view.GoToPage(c.page);
    f.view.Relayout();
    const auto placed = f.view.Placed();
    ASSERT_EQ(placed.size(), 1u) << c.name;
    EXPECT_EQ(placed[0].first, c.page - 1) << c.name;
    ExpectRect(placed[0].second, c.placed, c.name);
    EXPECT_EQ(Single(f).IsPagePerScreen(), c.pagePerScreen) << c.name;
    EXPECT_EQ(f.view.ranges, c.ranges) << c.name;
    EXPECT_EQ(f.view.scrollPositions[View::BaseDocumentView::kVertical], c.position) << c.name;
  }
}

TEST(StateSingleTest, PagePerScreenScrollsByWholePages) {
  Fixture f(Letters(5), PageManager::kSingle);
  f.view.client = {1000, 900};
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  struct Step {
    int code;
    int newPosition;  // relative to the scroll bar's position
    int page;
  };
  manager.GoToPage(3);
  const Step steps[] = {
      {LayoutState::kLineDown, 100, 4}, {LayoutState::kLineUp, -100, 3},  {LayoutState::kPageDown, 900, 4},
      {LayoutState::kThumbTrack, 0, 4}, {LayoutState::kLineDown, 100, 5},
  };
  for (const Step& s : steps) {
    const int old = f.view.scrollPositions[View::BaseDocumentView::kVertical];
    manager.VerticalScroll(old, old + s.newPosition, s.code);
    f.view.Relayout();
    EXPECT_EQ(f.view.GetCurrentPage(), s.page) << s.code << " from " << old;
    EXPECT_EQ(f.view.scrollPositions[View::BaseDocumentView::kVertical], (s.page - 1) * 900);
  }
  // On the last page nothing lies below; above the first nothing lies above.
  float below = 4 * 900 + 100;
  EXPECT_FALSE(manager.ValidateVerticalPosition(below));
  EXPECT_EQ(manager.GetLayoutState().PageAtPosition(0, 0, LayoutState::kPageUp), 1);
  EXPECT_EQ(manager.GetLayoutState().PageAtPosition(0, 99999, LayoutState::kBottom), 5);
  manager.GoToPage(1);
  EXPECT_FALSE(manager.PreviousPage());
  EXPECT_EQ(f.view.GetCurrentPage(), 1);
}

TEST(StateSingleTest, ScrollingWithinATallPageThenOnToTheNext) {
  Fixture f(Letters(3), PageManager::kSingle);
  f.view.Relayout();  // client 1000 × 700: page 1 owns offsets 0 to 820
  auto& manager = f.view.GetPageManager();
  auto& state = manager.GetLayoutState();
  manager.VerticalScroll(0, 100, LayoutState::kLineDown);
  f.view.Relayout();
  EXPECT_EQ(state.GetScrollY(), 100);
  EXPECT_EQ(f.view.GetCurrentPage(), 1);
  // The view's bottom edge would pass the page's bottom: the next page, from its top.
  manager.VerticalScroll(100, 200, LayoutState::kLineDown);
  f.view.Relayout();
  EXPECT_EQ(f.view.GetCurrentPage(), 2);
  EXPECT_EQ(state.GetScrollY(), 820);
  ExpectRect(f.view.Placed().at(0).second, {192, 0, 804, 792}, "page 2 at its top");
  EXPECT_TRUE(manager.PreviousPage());
  EXPECT_EQ(f.view.GetCurrentPage(), 1);
  EXPECT_EQ(state.GetScrollY(), 0);
}

TEST(StateSingleTest, TheHandTool) {
  struct Case {
    const char* name;
    Math::Point client;
    Math::Point to;
    Math::Point scroll;
  };
  // At 200 per cent the page is 1224 × 1584: wider than the client.
  const Case cases[] = {
      // The page fits the height: only horizontal panning.
      {"page per screen", {1000, 1700}, {450, 400}, {50, 1612}},
      // Too tall: vertical panning stays within page 2's range, 1612 to 3200 less the client.
      {"within the page", {1000, 900}, {450, 400}, {50, 1612 + 100}},
      {"limited to the page", {1000, 900}, {450, -5000}, {50, 3200 - 900}},
  };
  for (const Case& c : cases) {
    Fixture f(Letters(3), PageManager::kSingle);
    f.view.client = c.client;
    f.view.SetZoom(200);
    f.view.GoToPage(2);
    f.view.Relayout();
    auto& manager = f.view.GetPageManager();
    const int startY = manager.GetLayoutState().GetScrollY();
    EXPECT_EQ(startY, 24 + 1588) << c.name;
    manager.BeginDrag({500, 500});
    manager.DragTo(c.to);
    EXPECT_EQ(manager.GetLayoutState().GetScrollX(), c.scroll.x) << c.name;
    EXPECT_EQ(manager.GetLayoutState().GetScrollY(), c.scroll.y) << c.name;
    EXPECT_EQ(f.view.GetCurrentPage(), 2) << c.name;
  }
}

TEST(StateSingleTest, PageStepsAndTheEnds) {
  Fixture f(Letters(3), PageManager::kSingle);
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  EXPECT_TRUE(manager.IsAtFirstPage());
  EXPECT_FALSE(manager.IsAtLastPage());
  EXPECT_TRUE(manager.NextPage());
  EXPECT_TRUE(manager.NextPage());
  EXPECT_EQ(f.view.GetCurrentPage(), 3);
  EXPECT_TRUE(manager.IsAtLastPage());
  EXPECT_FALSE(manager.NextPage());
  EXPECT_FALSE(manager.GoToPage(3));
  EXPECT_TRUE(manager.GoToPage(1));
  EXPECT_EQ(manager.GetLayoutState().GetScrollY(), 0);
}

TEST(StateSingleTest, ADocumentWithoutPagesPlacesNothing) {
  Fixture f({}, PageManager::kSingle);
  f.view.Relayout();
  EXPECT_TRUE(f.view.Placed().empty());
  EXPECT_FALSE(f.view.GetPageManager().NextPage());
}

}  // namespace
}  // namespace state_single_test
