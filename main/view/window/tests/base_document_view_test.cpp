// Zoom, rotation, fitting, navigation and coordinate conversions of the base document view.

#include <gtest/gtest.h>

#include "main/command/command_ids.h"
#include "main/view/layout/page_info.h"
#include "main/view/tests/fake_view.h"
#include "main/view/window/base_document_view.h"
#include "main/view/window/stubbed_document_view.h"

namespace base_document_view_test {
namespace {

using View::PageManager;
using ViewTest::Fixture;
using ViewTest::Letters;

TEST(BaseDocumentViewTest, SetZoomClampsAndSetsTheFitting) {
  struct Case {
    float asked;
    float stored;
    int fitting;
  };
  for (const Case& c :
       {Case{10, 25, 0}, Case{10000, 6400, 0}, Case{100, 100, 1}, Case{100.5f, 100.5f, 0}, Case{250, 250, 0}}) {
    Fixture f(Letters(3));
    f.view.SetZoom(c.asked);
    EXPECT_FLOAT_EQ(f.view.GetZoom(), c.stored) << c.asked;
    EXPECT_EQ(f.view.GetFitting(), c.fitting) << c.asked;
  }
}

TEST(BaseDocumentViewTest, SetRotationRoundsToQuarterTurns) {
  struct Case {
    int asked;
    int stored;
  };
  for (const Case& c :
       {Case{44, 0}, Case{46, 90}, Case{136, 180}, Case{315, 270}, Case{350, 270}, Case{450, 90}, Case{720, 0}}) {
    Fixture f(Letters(2));
    f.view.SetRotation(static_cast<std::uint16_t>(c.asked));
    EXPECT_EQ(f.view.GetRotation(), c.stored) << c.asked;
  }
  Fixture f(Letters(2));
  f.view.RotateLeft();
  EXPECT_EQ(f.view.GetRotation(), 90);
  f.view.RotateRight();
  f.view.RotateRight();
  EXPECT_EQ(f.view.GetRotation(), 270);
  // Turned a quarter, the pages are as wide as they were tall.
  EXPECT_FLOAT_EQ(f.view.GetPageManager().GetLayoutState().GetWidth(), 792 + 4);
}

TEST(BaseDocumentViewTest, ZoomSteps) {
  struct Case {
    float from;
    bool in;
    float to;
  };
  for (const Case& c : {Case{100, true, 130}, Case{120.7f, true, 130}, Case{25, true, 33}, Case{6400, true, 6400},
                        Case{100, false, 88}, Case{120, false, 100}, Case{33, false, 25}, Case{25, false, 25}}) {
    Fixture f(Letters(2));
    f.view.SetZoom(c.from);
    c.in ? f.view.ZoomIn() : f.view.ZoomOut();
    EXPECT_FLOAT_EQ(f.view.GetZoom(), c.to) << c.from << (c.in ? " in" : " out");
  }
}

TEST(BaseDocumentViewTest, SetFittingAndSetLayout) {
  Fixture f(Letters(3));
  f.view.Relayout();
  int relayouts = f.view.relayouts;
  // Not a fitting: cleared without relayout or notice.
  f.view.SetFitting(PageManager::kFitWidth, false);
  f.view.notified.clear();
  f.view.SetFitting(3, true);
  EXPECT_EQ(f.view.GetFitting(), 0);
  EXPECT_EQ(f.view.relayouts, relayouts);
  EXPECT_TRUE(f.view.notified.empty());
  f.view.SetFitting(PageManager::kFitPage, true);
  EXPECT_EQ(f.view.relayouts, relayouts + 1);
  EXPECT_EQ(f.view.notified, (std::vector<int>{CommandId::kFittingGroup, CommandId::kFittingMenu}));
  // The same layout: nothing at all.
  f.view.notified.clear();
  relayouts = f.view.relayouts;
  f.view.SetLayout(PageManager::kContinuous);
  EXPECT_EQ(f.view.relayouts, relayouts);
  EXPECT_TRUE(f.view.notified.empty());
  f.view.SetLayout(PageManager::kFacing);
  EXPECT_EQ(f.view.GetLayout(), PageManager::kFacing);
  EXPECT_EQ(f.view.notified,
            (std::vector<int>{CommandId::kPageLayoutGroup, CommandId::kCommentsGroup, CommandId::kPageLayoutMenu}));
}

TEST(BaseDocumentViewTest, EveryLayoutStartsInItsOwnState) {
  struct Case {
    int layout;
    float height;
  };
  // Three letter pages: one column 24 + 3 × 796 + 24 high, or rows of two 24 + 2 × 796 + 24. The
  // page flip starts continuous, the preview without a page list has nothing to stack, and the
  // thumbnail grid has cells of its own.
  for (const Case& c : {Case{0, 2436}, Case{1, 2436}, Case{2, 1640}, Case{3, 1640}, Case{4, 2436}, Case{5, 0},
                        Case{PageManager::kMultiple, 166}}) {
    Fixture f(Letters(3), c.layout);
    f.view.Relayout();
    EXPECT_FLOAT_EQ(f.view.GetPageManager().GetLayoutState().GetHeight(), c.height) << c.layout;
  }
}

TEST(BaseDocumentViewTest, Destinations) {
  using Destination = Core::CPDF_Destination;
  struct Case {
    const char* name;
    Destination destination;
    int fitting;
    float zoom;
    int page;
  };
  // Page object 13 is page 3, object 12 page 4.
  const Core::PDFObjectReference third(13, 0);
  const Case cases[] = {
      {"Fit", Destination(third, Destination::kFit), PageManager::kFitPage, 696.0f / 792 * 100, 3},
      {"FitH", Destination(third, Destination::kFitH), PageManager::kFitWidth, 996.0f / 612 * 100, 3},
      {"FitV", Destination(third, Destination::kFitV), 0, 100, 3},
      {"XYZ with zoom 0 keeps the zoom", Destination(1, 0, 792, 0), 0, 100, 2},
      {"XYZ with zoom 2", Destination(1, 0, 792, 2), 0, 200, 2},
      {"XYZ on a page object", Destination(Core::PDFObjectReference(12, 0), 0, 792, 0), 0, 100, 4},
      {"page -1", Destination(-1, 0, 0, 0), 0, 100, 1},
      {"no page", Destination(), 0, 100, 1},
      {"unknown object", Destination(Core::PDFObjectReference(99, 0), Destination::kFit), 0, 100, 1},
  };
  for (const Case& c : cases) {
    Fixture f(Letters(5));
    f.document->pageObjects = {{12, 4}, {13, 3}};
    f.view.SetZoom(100);
    f.view.SetFitting(0, false);
    f.view.GoToDestination(c.destination);
    EXPECT_EQ(f.view.GetFitting(), c.fitting) << c.name;
    EXPECT_NEAR(f.view.GetZoom(), c.zoom, 0.001) << c.name;
    EXPECT_EQ(f.view.GetCurrentPage(), c.page) << c.name;
  }
}

TEST(BaseDocumentViewTest, ShowPagePointScrollsThePointToTheTop) {
  Fixture f(Letters(5));
  // 200 points below the top of page 3, which begins at 1616.
  f.view.GoToDestination(Core::CPDF_Destination(2, 0, 592, 0));
  EXPECT_EQ(f.view.GetPageManager().GetLayoutState().GetScrollY(), 1816);
  // A point outside the crop box shows the box's top-left corner.
  f.view.GoToDestination(Core::CPDF_Destination(2, 0, 5000, 0));
  EXPECT_EQ(f.view.GetPageManager().GetLayoutState().GetScrollY(), 1616);
}

TEST(BaseDocumentViewTest, GoToPageLabel) {
  struct Case {
    const wchar_t* text;
    bool labelled;
    int page;
  };
  for (const Case& c : {Case{L"iv", true, 4}, Case{L"2", true, 6}, Case{L"7", true, 7}, Case{L"7", false, 7},
                        Case{L"abc", true, 1}, Case{L"abc", false, 1}, Case{L"11", false, 1}, Case{L"-3", false, 1},
                        Case{L"", false, 1}, Case{L"99999999999999999999", false, 1}}) {
    Fixture f(Letters(10));
    if (c.labelled) f.document->labels = {L"i", L"ii", L"iii", L"iv", L"1", L"2", L"3", L"A-1", L"A-2", L"A-3"};
    f.view.Relayout();
    f.view.GoToPageLabel(c.text);
    EXPECT_EQ(f.view.GetCurrentPage(), c.page) << static_cast<int>(c.labelled);
  }
}

TEST(BaseDocumentViewTest, FindCurrentPage) {
  Fixture f({{612, 300}, {612, 300}, {612, 300}});
  f.view.client = {1000, 400};
  struct Case {
    int scrollY;
    int page;
  };
  // The centre is at y 200. At scroll 126 page 1 ends at 198 and page 2 begins at 202: the gap,
  // nearer to page 1; at 129 page 2 is nearer.
  for (const Case& c : {Case{0, 1}, Case{126, 1}, Case{129, 2}, Case{300, 2}}) {
    f.view.GetPageManager().VerticalScroll(f.view.GetPageManager().GetLayoutState().GetScrollY(), c.scrollY,
                                           View::LayoutState::kThumbTrack);
    f.view.Relayout();
    EXPECT_EQ(f.view.FindCurrentPage(), c.page) << c.scrollY;
  }
  Fixture empty(Letters(3));
  empty.view.SetCurrentPage(3);
  EXPECT_EQ(empty.view.FindCurrentPage(), 3);
}

TEST(BaseDocumentViewTest, CoordinateConversions) {
  Fixture f({{612, 792}, {612, 792, 90}});
  f.view.client = {1000, 2000};
  f.view.Relayout();
  struct Case {
    const char* name;
    int index;
    Math::Point page;
    Math::Point view;
  };
  // The column (height 24 + 796 + 616 + 24 = 1460) sits 270 below the top; page 2 is turned, so
  // the column is 796 wide and page 2 starts at (1000 - 796) / 2.
  const Case cases[] = {
      {"top-left corner", 0, {0, 792}, {192, 294}},
      {"bottom-right corner", 0, {612, 0}, {804, 1086}},
      // Turned clockwise: the origin lands at the top-left, the top-left at the top-right.
      {"turned page's origin", 1, {0, 0}, {102, 1090}},
      {"turned page's top-left", 1, {0, 792}, {102 + 792, 1090}},
      {"turned page's inner point", 1, {0, 612}, {102 + 612, 1090}},
  };
  for (const Case& c : cases) {
    const Math::Point view = f.view.PageToView(c.index, c.page, true);
    EXPECT_NEAR(view.x, c.view.x, 0.01) << c.name;
    EXPECT_NEAR(view.y, c.view.y, 0.01) << c.name;
    const Math::Point back = f.view.ViewToPage(c.index, view, true);
    EXPECT_NEAR(back.x, c.page.x, 0.01) << c.name;
    EXPECT_NEAR(back.y, c.page.y, 0.01) << c.name;
  }
  const Math::Rectangle rect = f.view.PageRectToView(0, Math::Rectangle(0.0f, 792.0f, 612.0f, 0.0f), true);
  EXPECT_FLOAT_EQ(rect.top, 294);
  EXPECT_FLOAT_EQ(rect.bottom, 1086);
  EXPECT_EQ(f.view.PageToView(5, {1, 1}, true), Math::Point());
  EXPECT_EQ(f.view.PageRectToView(5, Math::Rectangle(0.0f, 1.0f, 1.0f, 0.0f), true), Math::Rectangle());
}

TEST(BaseDocumentViewTest, PageListOnlyInThePreviewLayout) {
  Fixture f(Letters(5));
  f.view.SetPageList({1, 2});
  EXPECT_EQ(f.view.GetPageListCount(), 0);
  Fixture preview(Letters(5), PageManager::kSimplestSingle);
  preview.view.SetCurrentPage(3);
  preview.view.SetPageList({4, 2});
  EXPECT_EQ(preview.view.GetPageListCount(), 2);
  EXPECT_EQ(preview.view.GetCurrentPage(), 1);
  EXPECT_EQ(preview.view.GetPageListEntry(2), 2);
  EXPECT_EQ(preview.view.GetPageListEntry(3), -1);
  EXPECT_EQ(preview.view.GetPageListEntry(0), -1);
}

TEST(BaseDocumentViewTest, HiddenPagesAreReleased) {
  Fixture f(Letters(10));
  f.view.Relayout();
  f.view.GoToPage(5);
  // Pages before the current one (4) and after the last placed one (index 4 or 5 onwards).
  const auto placed = f.view.GetPageManager().GetVisiblePageIndices();
  ASSERT_FALSE(placed.empty());
  f.document->releasedPages = 0;
  f.view.ReleaseHiddenPages();
  EXPECT_EQ(f.document->releasedPages, 4 + (10 - placed.back() - 1));
}

TEST(BaseDocumentViewTest, TheStubbedViewIsNeutral) {
  auto document = std::make_shared<ViewTest::FakeDocument>(Letters(3));
  auto controller = std::make_shared<ViewTest::FakeController>(document);
  View::StubbedDocumentView view(controller);
  EXPECT_EQ(view.GetClientSize(), Math::Point());
  EXPECT_EQ(view.GetPageCount(), 3);
  view.Relayout();
  view.GoToPage(2);
  EXPECT_EQ(view.GetCurrentPage(), 2);
}

}  // namespace
}  // namespace base_document_view_test

namespace base_document_view_test {
namespace {

TEST(BaseDocumentViewTest, ZoomingKeepsThePointUnderTheMouse) {
  struct Case {
    const char* name;
    Math::Point mouse;
    int index;
  };
  // At scroll 500 page 1 spans −476..316 and page 2 320..1112.
  for (const Case& c : {Case{"over page 2", {500, 400}, 1}, Case{"over page 1", {500, 100}, 0}}) {
    ViewTest::Fixture f(ViewTest::Letters(3));
    f.view.GetPageManager().GetLayoutState().SetScrollPosition(0, 500);
    f.view.Relayout();
    f.view.cursor = c.mouse;
    const float before = f.view.ViewToPage(c.index, c.mouse, true).y;
    f.view.SetZoom(200);
    EXPECT_NEAR(f.view.ViewToPage(c.index, c.mouse, true).y, before, 0.5f) << c.name;
  }
  // With the mouse outside, the position inside the current page is scaled.
  ViewTest::Fixture f(ViewTest::Letters(3));
  f.view.GetPageManager().GetLayoutState().SetScrollPosition(0, 500);
  f.view.Relayout();
  f.view.SetZoom(200);
  EXPECT_EQ(f.view.GetPageManager().GetLayoutState().GetScrollY(), (500 - 1) * 2 + 1);
}

TEST(BaseDocumentViewTest, RotatingKeepsThePlaceInTheCurrentPage) {
  ViewTest::Fixture f(ViewTest::Letters(3));
  f.view.GetPageManager().GetLayoutState().SetScrollPosition(0, 500);
  f.view.Relayout();
  f.view.SetRotation(90);
  // 500 of 792 into page 1 becomes the same share of its turned height, 612.
  EXPECT_EQ(f.view.GetPageManager().GetLayoutState().GetScrollY(), 386);
}

}  // namespace
}  // namespace base_document_view_test
