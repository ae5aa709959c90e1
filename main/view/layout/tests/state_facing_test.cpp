// The two-page layouts: rows of two pages one at a time (facing) and in one scrolled column
// (facing continuous), with and without the first page alone on the right.

#include <gtest/gtest.h>

#include "main/view/layout/page_info.h"
#include "main/view/layout/page_rows.h"
#include "main/view/layout/page_rows_state.h"
#include "main/view/tests/fake_view.h"

namespace state_facing_test {
namespace {

using View::LayoutState;
using View::PageManager;
using ViewTest::Fixture;
using ViewTest::Letters;

using Placed = std::vector<std::pair<int, Math::Rectangle>>;

void ExpectPlaced(const Placed& actual, const Placed& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].first, expected[i].first) << what;
    EXPECT_FLOAT_EQ(actual[i].second.left, expected[i].second.left) << what << " page " << actual[i].first;
    EXPECT_FLOAT_EQ(actual[i].second.top, expected[i].second.top) << what << " page " << actual[i].first;
    EXPECT_FLOAT_EQ(actual[i].second.right, expected[i].second.right) << what << " page " << actual[i].first;
    EXPECT_FLOAT_EQ(actual[i].second.bottom, expected[i].second.bottom) << what << " page " << actual[i].first;
  }
}

TEST(PageRowsTest, Rules) {
  struct Case {
    int count;
    bool firstOnRight;
    std::vector<int> rowStarts;  // of each index
    int lastRowStart;
    int rows;
  };
  const Case cases[] = {
      {4, false, {0, 0, 2, 2}, 2, 2}, {5, false, {0, 0, 2, 2, 4}, 4, 3},
      {4, true, {0, 1, 1, 3}, 3, 3},  {5, true, {0, 1, 1, 3, 3}, 3, 3},
      {1, true, {0}, 0, 1},           {0, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    const View::PageRows rows(c.count, c.firstOnRight);
    const std::string what = std::to_string(c.count) + (c.firstOnRight ? " right" : "");
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(rows.RowStart(i), c.rowStarts[static_cast<std::size_t>(i)]) << what << " index " << i;
      EXPECT_EQ(rows.IsLeftPage(i), rows.RowStart(i) == i) << what;
    }
    EXPECT_EQ(rows.LastRowStart(), c.lastRowStart) << what;
    EXPECT_EQ(rows.RowCount(), c.rows) << what;
  }
}

// The single-column layouts walk the same rows with one page each; a row found by its number
// starts where the scroll bar's screens say.
TEST(PageRowsTest, ColumnsAndRowsByNumber) {
  struct Case {
    const char* name;
    View::PageRows rows;
    std::vector<int> startsByNumber;
    int lastRowStart;
    bool partnerOfFirst;
  };
  const Case cases[] = {
      {"column of 3", View::PageRows::Column(3), {0, 1, 2}, 2, false},
      {"column of 0", View::PageRows::Column(0), {}, -1, false},
      {"pairs of 5", View::PageRows(5, false), {0, 2, 4}, 4, true},
      {"pairs of 5 right", View::PageRows(5, true), {0, 1, 3}, 3, false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.rows.RowCount(), static_cast<int>(c.startsByNumber.size())) << c.name;
    for (int k = 0; k < c.rows.RowCount(); ++k) {
      const int start = c.startsByNumber[static_cast<std::size_t>(k)];
      EXPECT_EQ(c.rows.RowStartAt(k), start) << c.name << " row " << k;
      EXPECT_EQ(c.rows.RowNumber(start), k) << c.name << " row " << k;
      EXPECT_EQ(c.rows.RowStart(start), start) << c.name << " row " << k;
    }
    EXPECT_EQ(c.rows.LastRowStart(), c.lastRowStart) << c.name;
    EXPECT_EQ(c.rows.HasPartner(0), c.partnerOfFirst) << c.name;
  }
}

TEST(StateFacingTest, Placement) {
  struct Case {
    const char* name;
    std::vector<ViewTest::FakePage> pages;
    std::string pageLayout;
    int page;
    Placed placed;
  };
  const Case cases[] = {
      // Width 612 + 8 + 612 + 4 = 1236; the row needs 820 pixels, so it moves 52 down.
      {"four letters", Letters(4), "", 1, {{0, {82, 52, 694, 844}}, {1, {702, 52, 1314, 844}}}},
      {"second row", Letters(4), "", 3, {{2, {82, 52, 694, 844}}, {3, {702, 52, 1314, 844}}}},
      // The first page alone, centred; then the pages 2 and 3.
      {"alone on the right", Letters(4), "TwoPageRight", 1, {{0, {392, 52, 1004, 844}}}},
      {"after the lone page", Letters(4), "TwoPageRight", 2, {{1, {82, 52, 694, 844}}, {2, {702, 52, 1314, 844}}}},
      // The last page without partner forms a row of one.
      {"fifth of five", Letters(5), "", 5, {{4, {392, 52, 1004, 844}}}},
      // Pages of different heights share their horizontal centre line (448).
      {"different heights", {{612, 792}, {612, 500}}, "", 1, {{0, {82, 52, 694, 844}}, {1, {702, 198, 1314, 698}}}},
  };
  for (const Case& c : cases) {
    Fixture f(c.pages, PageManager::kFacing);
    f.document->pageLayout = c.pageLayout;
    f.view.client = {1400, 900};
    f.view.Relayout();
    f.view.GoToPage(c.page);
    f.view.Relayout();
    ExpectPlaced(f.view.Placed(), c.placed, c.name);
  }
}

TEST(StateFacingTest, RowSteps) {
  struct Case {
    int count;
    std::string pageLayout;
    std::vector<int> forwards;  // the current page after each next-page step
  };
  const Case cases[] = {
      {4, "TwoPageRight", {1, 2, 4}},
      {5, "", {1, 3, 5}},
      {4, "TwoColumnRight", {1, 2, 4}},
      {4, "TwoPageLeft", {1, 3}},
  };
  for (int layout : {PageManager::kFacing, PageManager::kFacingContinuous}) {
    for (const Case& c : cases) {
      Fixture f(Letters(c.count), layout);
      f.document->pageLayout = c.pageLayout;
      // Short enough that every row can come to the top.
      f.view.client = {1400, 300};
      f.view.Relayout();
      auto& manager = f.view.GetPageManager();
      const std::string what = std::to_string(layout) + " " + std::to_string(c.count) + " " + c.pageLayout;
      for (std::size_t i = 0; i < c.forwards.size(); ++i) {
        EXPECT_EQ(f.view.GetCurrentPage(), c.forwards[i]) << what << " step " << i;
        if (layout == PageManager::kFacing) {
          EXPECT_EQ(manager.IsAtLastPage(), i + 1 == c.forwards.size()) << what << " step " << i;
        }
        EXPECT_EQ(manager.NextPage(), i + 1 < c.forwards.size()) << what << " step " << i;
      }
      for (std::size_t i = c.forwards.size() - 1; i > 0; --i) {
        EXPECT_TRUE(manager.PreviousPage()) << what;
        EXPECT_EQ(f.view.GetCurrentPage(), c.forwards[i - 1]) << what << " back " << i;
      }
      EXPECT_TRUE(manager.IsAtFirstPage()) << what;
    }
  }
}

TEST(StateFacingTest, PagePerScreenScrollsByRows) {
  Fixture f(Letters(6), PageManager::kFacing);
  f.view.client = {1400, 900};
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  EXPECT_EQ(f.view.ranges, Math::Point(1236, 2700));
  struct Step {
    int code;
    int delta;
    int page;
  };
  for (const Step& s : {Step{LayoutState::kLineDown, 100, 3}, Step{LayoutState::kPageDown, 900, 5},
                        Step{LayoutState::kLineUp, -100, 3}, Step{LayoutState::kThumbTrack, 1000, 5}}) {
    const int old = f.view.scrollPositions[View::BaseDocumentView::kVertical];
    manager.VerticalScroll(old, old + s.delta, s.code);
    f.view.Relayout();
    EXPECT_EQ(f.view.GetCurrentPage(), s.page) << s.code;
    EXPECT_EQ(f.view.scrollPositions[View::BaseDocumentView::kVertical], (s.page - 1) / 2 * 900) << s.code;
  }
}

TEST(StateFacingContinuousTest, Placement) {
  struct Case {
    const char* name;
    std::string pageLayout;
    int scrollY;
    Placed placed;
  };
  // Six letter pages, 24 + 3 × 796 + 24 = 2436 high in a client 900 high; rows begin at 24, 820
  // and 1616.
  const Case cases[] = {
      {"top",
       "",
       0,
       {{0, {82, 24, 694, 816}}, {1, {702, 24, 1314, 816}}, {2, {82, 820, 694, 1612}}, {3, {702, 820, 1314, 1612}}}},
      {"second row at the top",
       "",
       820,
       {{2, {82, 0, 694, 792}}, {3, {702, 0, 1314, 792}}, {4, {82, 796, 694, 1588}}, {5, {702, 796, 1314, 1588}}}},
      // The lone first page stands in the right-hand column.
      {"alone on the right",
       "TwoPageRight",
       0,
       {{0, {702, 24, 1314, 816}}, {1, {82, 820, 694, 1612}}, {2, {702, 820, 1314, 1612}}}},
  };
  for (const Case& c : cases) {
    Fixture f(Letters(6), PageManager::kFacingContinuous);
    f.document->pageLayout = c.pageLayout;
    f.view.client = {1400, 900};
    f.view.Relayout();
    auto& manager = f.view.GetPageManager();
    EXPECT_FLOAT_EQ(manager.GetLayoutState().GetWidth(), 1236) << c.name;
    manager.VerticalScroll(0, c.scrollY, LayoutState::kThumbTrack);
    f.view.Relayout();
    ExpectPlaced(f.view.Placed(), c.placed, c.name);
    EXPECT_EQ(f.view.GetCurrentPage(), c.placed.front().first + 1) << c.name;
  }
}

TEST(StateFacingContinuousTest, ScrollingAcrossRowsIsContinuous) {
  Fixture f(Letters(9), PageManager::kFacingContinuous);
  f.view.client = {1400, 700};
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  auto& state = manager.GetLayoutState();
  for (int y = 0; y < 2000; y += 50) {
    manager.ScrollBy(0, 50);
    f.view.Relayout();
    ASSERT_EQ(state.GetScrollY(), y + 50);
    const auto placed = f.view.Placed();
    ASSERT_FALSE(placed.empty());
    // The first placed row's top, as a document offset, is where the rows put it.
    EXPECT_FLOAT_EQ(placed[0].second.top + static_cast<float>(y + 50), state.GetDoubleColumnOffset(placed[0].first))
        << y;
    EXPECT_EQ(f.view.GetCurrentPage(), placed[0].first + 1) << y;
  }
}

}  // namespace
}  // namespace state_facing_test
