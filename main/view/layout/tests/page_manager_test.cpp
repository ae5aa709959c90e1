// Fitted zooms, the placed-page queries and the rendering budget of the page manager.

#include <gtest/gtest.h>

#include "main/view/layout/page_manager.h"
#include "main/view/tests/fake_view.h"

namespace page_manager_test {
namespace {

using View::PageManager;
using ViewTest::Fixture;
using ViewTest::Letters;

TEST(PageManagerTest, FittedZooms) {
  struct Case {
    const char* name;
    int fitting;
    std::vector<ViewTest::FakePage> pages;
    Math::Point client;
    View::ScrollBarState bars;
    float zoom;
  };
  const Case cases[] = {
      {"fit width", PageManager::kFitWidth, Letters(3), {1000, 700}, {false, true, 17}, 996.0f / 612 * 100},
      {"fit page", PageManager::kFitPage, Letters(3), {1000, 700}, {false, true, 17}, 696.0f / 792 * 100},
      // Without a vertical bar the width keeps room for one.
      {"fit width, no bar", PageManager::kFitWidth, Letters(3), {1000, 700}, {false, false, 17}, 979.0f / 612 * 100},
      // Equal ratios: the height decides.
      {"fit page, equal ratios", PageManager::kFitPage, {{400, 500}}, {400, 500}, {false, true, 17}, 99.2f},
      // The widest and the tallest page of all are fitted.
      {"fit width, mixed",
       PageManager::kFitWidth,
       {{612, 792}, {1224, 792}},
       {1000, 700},
       {false, true, 17},
       996.0f / 1224 * 100},
      {"actual size", PageManager::kActualSize, Letters(3), {1000, 700}, {false, true, 17}, 100},
      // Clamped to the view's range.
      {"fit width, tiny pages", PageManager::kFitWidth, {{2, 2}}, {1000, 700}, {false, true, 17}, 6400},
  };
  for (const Case& c : cases) {
    Fixture f(c.pages);
    f.view.client = c.client;
    f.view.bars = c.bars;
    f.view.SetFitting(c.fitting, true);
    EXPECT_NEAR(f.view.GetZoom(), c.zoom, 0.001) << c.name;
  }
}

TEST(PageManagerTest, AFittingOutsideTheTableKeepsTheZoomButClampsIt) {
  Fixture f(Letters(1));
  f.view.StoreZoom(10);
  f.view.StoreRotation(90);
  f.view.SetPrintFitting(0x900, {});
  EXPECT_EQ(f.view.GetFitting(), 0x900);
  EXPECT_FLOAT_EQ(f.view.GetZoom(), 25);
  EXPECT_EQ(f.view.GetRotation(), 90);
  // Flags without the paper bit clear the fitting.
  f.view.SetPrintFitting(0x200, {});
  EXPECT_EQ(f.view.GetFitting(), 0);
}

TEST(PageManagerTest, PaperFittings) {
  struct Case {
    const char* name;
    int fitting;
    ViewTest::FakePage page;
    Math::Point paper;
    std::uint16_t rotation;
  };
  const Case cases[] = {
      {"square on square keeps 0", PageManager::kFitPaperAutoRotate, {500, 500}, {500, 500}, 0},
      {"landscape on portrait turns", PageManager::kFitPaperAutoRotate, {792, 612}, {612, 792}, 90},
      {"portrait on portrait", PageManager::kFitPageToPaperAutoRotate, {612, 792}, {612, 792}, 0},
      {"landscape page to portrait paper", PageManager::kFitPageToPaperAutoRotate, {792, 612}, {612, 792}, 90},
  };
  for (const Case& c : cases) {
    Fixture f({c.page});
    f.view.SetPrintFitting(c.fitting, c.paper);
    EXPECT_EQ(f.view.GetRotation(), c.rotation) << c.name;
    EXPECT_EQ(f.view.GetFitting(), c.fitting) << c.name;
  }
}

TEST(PageManagerTest, PlacedPageQueries) {
  Fixture f(Letters(3));
  f.view.GetPageManager().GetLayoutState().SetScrollPosition(0, 500);
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  EXPECT_EQ(manager.GetVisiblePageIndices(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(manager.IsPageVisible(1));
  EXPECT_FALSE(manager.IsPageVisible(2));
  EXPECT_EQ(manager.FindVisiblePage({500, 318}), nullptr);  // the gap
  ASSERT_NE(manager.FindVisiblePage({500, 320}), nullptr);
  EXPECT_EQ(manager.FindVisiblePage({500, 320})->GetPageIndex(), 1);
  EXPECT_TRUE(manager.PageContainsPoint(0, {192, 0}));
  EXPECT_FALSE(manager.PageContainsPoint(2, {500, 500}));
  EXPECT_FALSE(manager.IsFirstPageTopVisible());
  EXPECT_EQ(f.document->inViewPages, (std::set<int>{0, 1}));
  std::map<int, Math::Rectangle> rects;
  manager.GetVisiblePageRects(rects);
  EXPECT_EQ(rects.size(), 2u);
}

// Pages 0 to 7 each rendered once, one at a time at the top of the view.
void RenderEach(Fixture& f, int count) {
  auto& manager = f.view.GetPageManager();
  for (int page = 1; page <= count; ++page) {
    manager.GoToPage(page);
    f.view.Relayout();
    manager.MarkRenderPending();
    manager.AdvanceRenderCursor();
  }
}

TEST(PageManagerTest, TheEighthAccountedPageEvictsThePagesThatLeftTheView) {
  Fixture f(Letters(10));
  f.view.client = {1000, 500};
  f.document->modified = {2};
  RenderEach(f, 7);
  auto& manager = f.view.GetPageManager();
  EXPECT_EQ(manager.GetRenderedPages().size(), 7u);
  EXPECT_EQ(manager.GetPixelTotal(), 7000u);
  EXPECT_TRUE(f.document->released.empty());
  manager.GoToPage(8);
  manager.MarkRenderPending();
  manager.AdvanceRenderCursor();
  // Page index 7 is placed now; every other page left the view. The modified page keeps its
  // content, but its count leaves the total.
  EXPECT_EQ(manager.GetRenderedPages().size(), 1u);
  EXPECT_EQ(manager.GetPixelTotal(), 1000u);
  EXPECT_EQ(f.document->released, (std::vector<int>{0, 1, 3, 4, 5, 6}));
  EXPECT_EQ(f.document->unloaded, f.document->released);
}

TEST(PageManagerTest, ThePixelBudgetEvictsBeforeSevenPages) {
  Fixture f(Letters(4));
  f.view.client = {1000, 500};
  f.document->pixels = {{0, 20'000'000}, {1, 20'000'000}};
  RenderEach(f, 2);
  auto& manager = f.view.GetPageManager();
  EXPECT_EQ(manager.GetRenderedPages().size(), 1u);
  EXPECT_EQ(f.document->released, (std::vector<int>{0}));
  // A page rendered anew replaces its own count.
  f.view.Relayout();
  manager.MarkRenderPending();
  manager.AdvanceRenderCursor();
  EXPECT_EQ(manager.GetPixelTotal(), 20'000'000u);
  EXPECT_EQ(manager.GetRenderedPages().size(), 1u);
  // Without a pending request the cursor stays.
  manager.AdvanceRenderCursor();
  EXPECT_EQ(manager.GetRenderCursorPage(), nullptr);
}

TEST(PageManagerTest, AnUnloadedDocumentIsNotLaidOut) {
  Fixture f(Letters(3));
  f.document->loaded = false;
  f.view.Relayout();
  EXPECT_TRUE(f.view.GetPageManager().IsEmpty());
  EXPECT_EQ(f.view.invalidations, 0);
}

TEST(PageManagerTest, AGoneControllerMakesTheOperationsNoOps) {
  auto document = std::make_shared<ViewTest::FakeDocument>(Letters(3));
  auto controller = std::make_shared<ViewTest::FakeController>(document);
  ViewTest::TestView view(controller);
  view.Relayout();
  controller.reset();
  view.Relayout();
  EXPECT_EQ(view.GetPageCount(), 0);
  EXPECT_FALSE(view.GetPageManager().GoToPage(2));
  EXPECT_FALSE(view.GetPageManager().NextPage());
  float zoom = 50;
  std::uint16_t rotation = 90;
  view.GetPageManager().ComputeFitZoom(zoom, rotation);
  EXPECT_FLOAT_EQ(zoom, 100);
  EXPECT_EQ(rotation, 0);
}

TEST(PageManagerTest, PagesLeavingTheViewHaveTheirRenderingsWithdrawn) {
  struct Case {
    int layout;
    Math::Point client;
    std::vector<int> before;  // the pages placed at the start
    int current;  // after the jump
  };
  const Case cases[] = {
      {View::PageManager::kContinuous, {1000, 2000}, {0, 1, 2}, 500},
      {View::PageManager::kSingle, {1000, 2000}, {0}, 500},
      {View::PageManager::kFacing, {1400, 2000}, {0, 1}, 499},
      {View::PageManager::kFacingContinuous, {1400, 2000}, {0, 1, 2, 3, 4, 5}, 499},
  };
  for (const Case& c : cases) {
    ViewTest::Fixture f(ViewTest::Letters(600), c.layout);
    f.view.client = c.client;
    f.view.Relayout();
    auto& manager = f.view.GetPageManager();
    ASSERT_EQ(manager.GetVisiblePageIndices(), c.before) << c.layout;
    EXPECT_TRUE(f.document->withdrawn.empty()) << c.layout;
    // The thumb dragged to page 500: the scroll bars of the one-at-a-time layouts count screens.
    auto& state = manager.GetLayoutState();
    const int h = static_cast<int>(c.client.y);
    int target = 0;
    switch (c.layout) {
      case View::PageManager::kSingle: target = 499 * h; break;
      case View::PageManager::kFacing: target = 249 * h; break;
      case View::PageManager::kFacingContinuous: target = static_cast<int>(state.GetDoubleColumnOffset(499)); break;
      default: target = static_cast<int>(state.GetSingleColumnOffset(499)); break;
    }
    const int old = f.view.scrollPositions[View::BaseDocumentView::kVertical];
    manager.VerticalScroll(old, target, View::LayoutState::kThumbTrack);
    f.view.Relayout();
    EXPECT_EQ(f.view.GetCurrentPage(), c.current) << c.layout;
    EXPECT_EQ(f.document->withdrawn, c.before) << c.layout;
    // Pages that stay placed are not withdrawn.
    f.document->withdrawn.clear();
    f.view.Relayout();
    EXPECT_TRUE(f.document->withdrawn.empty()) << c.layout;
  }
}

}  // namespace
}  // namespace page_manager_test

namespace page_manager_test {
namespace {

TEST(PageManagerTest, ThePrintPreviewKeepsAFittedZoomOutsideTheRange) {
  struct Case {
    int layout;
    float zoom;
  };
  // 996 / 2 × 100 per cent fits the width of a 2-point page; the preview keeps 5 pixels of margin,
  // (1000 − 5) / 2 × 100.
  for (const Case& c : {Case{View::PageManager::kContinuous, 6400}, Case{View::PageManager::kSimplestSingle, 49750}}) {
    ViewTest::Fixture f({{2, 2}}, c.layout);
    f.view.SetPageList({0});
    f.view.SetFitting(View::PageManager::kFitWidth, true);
    EXPECT_FLOAT_EQ(f.view.GetZoom(), c.zoom) << c.layout;
  }
}

TEST(PageManagerTest, ScrollBarVisibilityFollowsTheLayout) {
  struct Case {
    Math::Point client;
    bool horizontal;
    bool vertical;
  };
  // Letter pages: the column is 616 wide; page 1 with its margin and gap is 820 high.
  for (const Case& c : {Case{{1000, 700}, false, true}, Case{{600, 900}, true, false}}) {
    ViewTest::Fixture f(ViewTest::Letters(3));
    f.view.client = c.client;
    f.view.Relayout();
    f.view.GetPageManager().GetLayoutState().UpdateScrollBarVisibility();
    EXPECT_EQ(f.view.horizontalShown, c.horizontal) << c.client.x;
    EXPECT_EQ(f.view.verticalShown, c.vertical) << c.client.x;
  }
}

}  // namespace
}  // namespace page_manager_test
