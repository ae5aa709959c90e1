// The document view with its real rulers, through real input: both rulers and the corner box are
// drawn over the placed pages, with numbers although no "Tahoma" is installed, guides are pulled out, moved and removed
// with the mouse, the corner box switches the rulers, and the page-flip layout shows none.

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>

#include "main/view/layout/page_info.h"
#include "main/view/rulers/core_view_rulers.h"
#include "main/view/tests/gui/view_fixture.h"
#include "platform/ui/testing/gui_input.h"
#include "testing/samples.h"

namespace core_view_rulers_test {
namespace {

const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::uint32_t Rgb(const KeloTest::PageImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y * image.width + x)] & 0xFFFFFF;
}

// The rulers as the program makes them: their face is the installed one closest to "Tahoma".
struct RulerView {
  RulerView()
      : rulers(std::make_shared<View::CoreViewRulers>(nullptr, 96.0f)), setup(3, 612, 792, false, nullptr, rulers) {
    setup.Show();
  }
  const std::list<Core::Guide>& Guides() { return rulers->GetRulers().GetGuides(); }
  std::shared_ptr<View::CoreViewRulers> rulers;
  ViewGuiTest::ViewSetup setup;
};

TEST(CoreViewRulersTest, BothRulersAndTheCornerBoxFrameTheCurrentPage) {
  KELO_REQUIRE_FILE(kDejaVuSans);
  RulerView view;
  View::DocumentView& documentView = *view.setup.view;
  EXPECT_TRUE(documentView.AreRulersShown());
  const auto page = documentView.GetPageManager().GetVisiblePage(documentView.FindCurrentPage() - 1);
  ASSERT_NE(page, nullptr);
  const Math::Rectangle rect = page->GetPageRect();
  const KeloTest::PageImage image = KeloTest::Grab(documentView.GetWindow());
  ASSERT_EQ(image.width, 1000);
  EXPECT_EQ(Rgb(image, 1, 1), 0xE6E6E6u);  // corner box
  EXPECT_EQ(Rgb(image, 12, 12), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, 4, 9), 0x000000u);  // its symbol: the rulers are on
  EXPECT_EQ(Rgb(image, 100, 1), 0xE6E6E6u);  // top ruler
  EXPECT_EQ(Rgb(image, 1, 300), 0xE6E6E6u);  // left ruler
  // The top band spans the page: white from its left edge to its right edge.
  const int left = static_cast<int>(rect.left);
  const int right = static_cast<int>(rect.right);
  // Row 15 lies between the numbers and the lower ticks.
  EXPECT_EQ(Rgb(image, left - 1, 15), 0xE6E6E6u);
  EXPECT_EQ(Rgb(image, right + 1, 15), 0xE6E6E6u);
  int white = 0;
  for (int x = 23; x < image.width; ++x) white += Rgb(image, x, 15) == 0xFFFFFFu;
  EXPECT_NEAR(white, rect.right - rect.left, 1.0);
  // A tick at the page's left edge (the scale's 0) in both tick rows, and its number between them.
  const int zero = static_cast<int>(std::floor(rect.left + 0.5f));
  EXPECT_EQ(Rgb(image, zero, 4), 0x000000u);
  EXPECT_EQ(Rgb(image, zero, 17), 0x000000u);
  int label = 0;
  for (int y = 7; y < 15; ++y)
    for (int x = zero - 3; x <= zero + 3; ++x) label += (Rgb(image, x, y) & 0xFF) < 160;
  EXPECT_GT(label, 3);
}

TEST(CoreViewRulersTest, AGuidePulledFromTheTopRulerStaysAndGoesWhenDraggedBack) {
  KELO_REQUIRE_FILE(kDejaVuSans);
  RulerView view;
  View::DocumentView& documentView = *view.setup.view;
  Platform::Ui::ScrollViewWindow& window = documentView.GetWindow();
  KeloTest::Drag(window, 500, 10, 500, 300);
  ASSERT_EQ(view.Guides().size(), 1u);
  EXPECT_TRUE(view.Guides().front().IsPlaced());
  EXPECT_EQ(documentView.GetTool(), View::DocumentView::kHand);
  documentView.Paint();
  const KeloTest::PageImage image = KeloTest::Grab(window);
  EXPECT_EQ(Rgb(image, 700, 300), 0x4D82B8u);
  EXPECT_EQ(Rgb(image, 700, 299), 0xFFFFFFu);

  // An object dragged near it snaps by whole pixels; farther off it does not.
  EXPECT_EQ(documentView.SnapOffset(Math::Rectangle(300.0f, 296.5f, 400.0f, 350.0f)), Math::Point(0, 3));
  EXPECT_EQ(documentView.SnapOffset(Math::Rectangle(300.0f, 294.0f, 400.0f, 350.0f)), Math::Point(0, 0));

  KeloTest::Drag(window, 650, 300, 650, 10);
  EXPECT_TRUE(view.Guides().empty());
}

TEST(CoreViewRulersTest, TheCornerBoxSwitchesOnlyWhenReleasedInsideIt) {
  KELO_REQUIRE_FILE(kDejaVuSans);
  RulerView view;
  View::DocumentView& documentView = *view.setup.view;
  documentView.OnLButtonDown(0, {10, 10});
  documentView.OnLButtonUp(0, {300, 300});
  EXPECT_TRUE(view.rulers->IsShown());
  documentView.OnLButtonDown(0, {10, 10});
  documentView.OnLButtonUp(0, {12, 14});
  EXPECT_FALSE(view.rulers->IsShown());
  // The bands are given back to the pages; the corner box stays, without its symbol.
  EXPECT_FALSE(documentView.AreRulersShown());
  documentView.Paint();
  const KeloTest::PageImage off = KeloTest::Grab(documentView.GetWindow());
  EXPECT_EQ(Rgb(off, 1, 1), 0xE6E6E6u);
  EXPECT_EQ(Rgb(off, 4, 9), 0xFFFFFFu);
  EXPECT_NE(Rgb(off, 100, 1), 0xE6E6E6u);
  documentView.OnLButtonDown(0, {10, 10});
  documentView.OnLButtonUp(0, {10, 10});
  EXPECT_TRUE(view.rulers->IsShown());
  EXPECT_TRUE(documentView.AreRulersShown());
}

TEST(CoreViewRulersTest, LeavingTheWindowMidDragDropsTheNewGuide) {
  KELO_REQUIRE_FILE(kDejaVuSans);
  RulerView view;
  View::DocumentView& documentView = *view.setup.view;
  documentView.OnLButtonDown(0, {500, 10});
  documentView.OnMouseMove(0, true, {500, 200});
  ASSERT_EQ(view.Guides().size(), 1u);
  EXPECT_FALSE(view.Guides().front().IsPlaced());
  documentView.OnMouseLeave();
  EXPECT_TRUE(view.Guides().empty());
  EXPECT_EQ(documentView.GetTool(), View::DocumentView::kHand);
}

TEST(CoreViewRulersTest, ThePageFlipShowsNoRulers) {
  KELO_REQUIRE_FILE(kDejaVuSans);
  RulerView view;
  View::DocumentView& documentView = *view.setup.view;
  documentView.SetLayout(View::PageManager::kFlipper);
  documentView.Paint();
  const KeloTest::PageImage image = KeloTest::Grab(documentView.GetWindow());
  EXPECT_NE(Rgb(image, 1, 1), 0xE6E6E6u);
  EXPECT_NE(Rgb(image, 12, 12), 0xFFFFFFu);
  documentView.OnLButtonDown(0, {500, 10});
  EXPECT_NE(documentView.GetTool(), View::DocumentView::kRulerGuide);
  documentView.OnLButtonUp(0, {500, 300});
  EXPECT_TRUE(view.Guides().empty());
}

}  // namespace
}  // namespace core_view_rulers_test
