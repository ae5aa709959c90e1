// The navigation bar of the full-screen book, offscreen with the manual timer service: made when
// full screen, the book and a still page all hold, centred 40 pixels above the view's bottom; its
// boxes show the open spread, take page numbers and leave every other key to the view; it goes
// with full screen, with the book and while a page turns, and comes back after the turn; hidden
// mode has none.

#include <gtest/gtest.h>

#include "main/view/flipper/flipper_view.h"
#include "main/view/navigation/fullscreen_navigation_dialog.h"
#include "main/view/tests/gui/view_fixture.h"
#include "platform/manual_timer_service.h"
#include "platform/ui/input_event.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/testing/gui_input.h"

namespace fullscreen_navigation_test {
namespace {

using Substrate = View::FullscreenNavigationDialogSubstrate;
using View::FlipperView;
using ViewGuiTest::ViewSetup;

namespace Key = Platform::Ui::VirtualKey;
const int kReturn = KeloTest::ToolkitKeyOfVirtualKey(Key::Return);
const int kRight = KeloTest::ToolkitKeyOfVirtualKey(Key::Right);

class FullscreenNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = Platform::TimerService::Install(timers); }
  void TearDown() override { Platform::TimerService::Install(previous_); }

  // A shown view of `pages` pages in full screen on `page`, then in the book.
  std::unique_ptr<ViewSetup> OpenBook(int pages, int page) {
    auto setup = std::make_unique<ViewSetup>(pages);
    setup->host->realPictures = true;
    setup->Show(1000, 700);
    setup->view->GoToPage(page);
    setup->view->ToggleFullScreen();
    EXPECT_EQ(setup->view->GetFullscreenNavigation(), nullptr) << "no bar outside the book";
    setup->view->SetLayout(4);
    KeloTest::ProcessEvents();
    return setup;
  }

  // Ticks until the book lies still (or only its hint runs).
  void RunOut(FlipperView& flipper) {
    for (int i = 0; i < 200 && flipper.IsAnimating() && flipper.GetMode() != FlipperView::kHint; ++i)
      timers->Advance(FlipperView::kTickMs);
  }

  static std::vector<std::wstring> Boxes(Substrate& controls) {
    return {controls.ItemText(Substrate::kLeftBox), controls.ItemText(Substrate::kLeftLabel),
            controls.ItemText(Substrate::kRightBox), controls.ItemText(Substrate::kRightLabel)};
  }

  std::shared_ptr<Platform::ManualTimerService> timers = std::make_shared<Platform::ManualTimerService>();

 private:
  std::shared_ptr<Platform::TimerService> previous_;
};

TEST_F(FullscreenNavigationTest, TheBarSitsCentredAboveTheBottomAndShowsTheOpenSpread) {
  struct Case {
    int pages, page;
    std::vector<std::wstring> boxes;  // left box and label, right box and label
  };
  // The book opens page 1 alone on the right and pairs 2|3, 4|5 and so on.
  const Case cases[] = {
      {7, 1, {L"", L"", L"1", L"/7"}}, {7, 7, {L"6", L"/7", L"7", L"/7"}}, {8, 8, {L"8", L"/8", L"", L""}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    auto setup = OpenBook(c.pages, c.page);
    View::FullscreenNavigationDialog* bar = setup->view->GetFullscreenNavigation();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Boxes(*bar->GetSubstrate()), c.boxes);
    Platform::Ui::LayeredWindow& window = *bar->GetWindow();
    EXPECT_TRUE(window.IsOverlay());
    EXPECT_TRUE(window.IsVisible());
    const Math::RECT screen = window.ScreenRect();
    const Math::IntegerPoint origin = Platform::Ui::ClientToScreen(setup->view->GetWindow(), {0, 0});
    EXPECT_EQ(screen.right - screen.left, 498);
    EXPECT_EQ(screen.bottom - screen.top, 59);
    EXPECT_EQ(screen.left - origin.x, (1000 - 498) / 2);
    EXPECT_EQ(screen.top - origin.y, 700 - 59 - 40);
    // Full screen may come a moment later: until dragged, the bar keeps to the view's new bottom.
    setup->view->GetWindow().Resize(1200, 800);
    KeloTest::ProcessEvents();
    const Math::RECT client = setup->view->GetWindow().ClientRect();
    const Math::RECT moved = window.ScreenRect();
    EXPECT_EQ(moved.left - origin.x, (client.right - 498) / 2);
    EXPECT_EQ(moved.top - origin.y, client.bottom - 59 - 40);
  }
}

TEST_F(FullscreenNavigationTest, ThePageBoxesTakeNumbersAndEmptyWhenFocused) {
  auto setup = OpenBook(7, 7);
  View::DocumentView& view = *setup->view;
  FlipperView& flipper = *view.GetFlipperView();
  View::FullscreenNavigationDialog& bar = *view.GetFullscreenNavigation();
  Substrate& controls = *bar.GetSubstrate();

  // Focusing a box empties it; Enter on the empty box does nothing.
  controls.FocusItem(Substrate::kLeftBox);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return controls.ItemText(Substrate::kLeftBox).empty(); }));
  EXPECT_EQ(controls.ItemText(Substrate::kRightBox), L"7");
  KeloTest::PressKeyOnFocus(controls, kReturn);
  EXPECT_EQ(flipper.GetMode(), FlipperView::kIdle);
  EXPECT_EQ(controls.ItemText(Substrate::kLeftBox), L"");
  EXPECT_FALSE(view.GetWindow().HasFocus());

  // Letters do not go in; 3 and Enter turns to page 3, gives the view the focus and rewrites both
  // boxes.
  KeloTest::TypeText(controls, "x3");
  EXPECT_EQ(controls.ItemText(Substrate::kLeftBox), L"3");
  KeloTest::PressKeyOnFocus(controls, kReturn);
  EXPECT_EQ(flipper.GetMode(), FlipperView::kTurn);
  RunOut(flipper);
  EXPECT_EQ(flipper.GetRightPage(), 2);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return view.GetWindow().HasFocus(); }));
  EXPECT_EQ(Boxes(controls), (std::vector<std::wstring>{L"2", L"/7", L"3", L"/7"}));

  // 0 changes no page, but still moves the focus and rewrites the boxes.
  controls.FocusItem(Substrate::kRightBox);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return controls.ItemText(Substrate::kRightBox).empty(); }));
  KeloTest::TypeText(controls, "0");
  KeloTest::PressKeyOnFocus(controls, kReturn);
  EXPECT_EQ(flipper.GetMode(), FlipperView::kIdle);
  EXPECT_EQ(flipper.GetRightPage(), 2);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return view.GetWindow().HasFocus(); }));
  EXPECT_EQ(Boxes(controls), (std::vector<std::wstring>{L"2", L"/7", L"3", L"/7"}));

  // A number too large for 32 bits is no page at all, never another page.
  controls.FocusItem(Substrate::kRightBox);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return controls.ItemText(Substrate::kRightBox).empty(); }));
  KeloTest::TypeText(controls, "4294967298");
  KeloTest::PressKeyOnFocus(controls, kReturn);
  EXPECT_EQ(flipper.GetMode(), FlipperView::kIdle);
  EXPECT_EQ(flipper.GetRightPage(), 2);
  EXPECT_EQ(controls.ItemText(Substrate::kRightBox), L"4294967298");

  // Arrow keys typed into a box stay there; on a focused bar button they act on the view.
  KeloTest::PressKeyOnFocus(controls, kRight);
  EXPECT_EQ(flipper.GetMode(), FlipperView::kIdle);
  // Without a frame the commands see no active view and disable their buttons.
  controls.EnableItem(Substrate::kNext, true);
  controls.FocusItem(Substrate::kNext);
  KeloTest::PressKeyOnFocus(controls, kRight);
  EXPECT_EQ(flipper.GetMode(), FlipperView::kTurn);
  RunOut(flipper);
  EXPECT_EQ(flipper.GetLeftPage(), 3);
  EXPECT_EQ(Boxes(controls), (std::vector<std::wstring>{L"4", L"/7", L"5", L"/7"}));
}

TEST_F(FullscreenNavigationTest, TheBarGoesWithFullScreenWithTheBookAndWhileAPageTurns) {
  auto setup = OpenBook(7, 4);
  View::DocumentView& view = *setup->view;
  FlipperView& flipper = *view.GetFlipperView();
  ASSERT_NE(view.GetFullscreenNavigation(), nullptr);

  // A turn started by a key: the next mouse move over the view releases the bar, the first one
  // after the turn brings it back.
  view.GoToNextPage();
  ASSERT_EQ(flipper.GetMode(), FlipperView::kTurn);
  KeloTest::MoveMouse(view.GetWindow(), 20, 20);
  EXPECT_EQ(view.GetFullscreenNavigation(), nullptr);
  RunOut(flipper);
  KeloTest::MoveMouse(view.GetWindow(), 22, 20);
  ASSERT_NE(view.GetFullscreenNavigation(), nullptr);
  EXPECT_EQ(view.GetFullscreenNavigation()->GetSubstrate()->ItemText(Substrate::kLeftBox), L"6");

  // Dragged by its picture, the bar stays where it was put, also when the view takes a new size.
  View::FullscreenNavigationDialog& moved = *view.GetFullscreenNavigation();
  const Math::RECT before = moved.GetWindow()->Rect();
  KeloTest::Drag(*moved.GetWindow(), 5, 30, 45, 10);
  const Math::RECT after = moved.GetWindow()->Rect();
  // (Synthesised moves are placed from the moving window, so only the direction is certain.)
  EXPECT_GT(after.left, before.left);
  EXPECT_LT(after.top, before.top);
  EXPECT_TRUE(moved.WasDragged());
  view.GetWindow().Resize(900, 650);
  KeloTest::ProcessEvents();
  EXPECT_EQ(moved.GetWindow()->Rect().left, after.left);

  // It fades after five seconds like every layered bar.
  Platform::Ui::LayeredWindow& window = *view.GetFullscreenNavigation()->GetWindow();
  KeloTest::PutPointer(window.ScreenRect().left - 5, window.ScreenRect().top - 5);
  timers->Advance(Dialogs::Fadener::kHideDelayMs);
  timers->Advance(Dialogs::Fadener::kFadeStepMs);
  EXPECT_EQ(window.Alpha(), 239);

  // Leaving the book releases it between two fade steps, and its fading stops with it; coming back
  // makes a new one.
  view.SetLayout(1);
  EXPECT_EQ(view.GetFullscreenNavigation(), nullptr);
  timers->Advance(3 * Dialogs::Fadener::kFadeStepMs);
  EXPECT_EQ(timers->ActiveCount(), 0);
  view.SetLayout(4);
  View::FullscreenNavigationDialog* bar = view.GetFullscreenNavigation();
  ASSERT_NE(bar, nullptr);

  // The full-screen button ends full screen, and the bar goes with its own click. The commands see
  // no active view here: the click handler stands in for the command.
  Substrate& controls = *bar->GetSubstrate();
  Controls::UnborderButton& fullScreen = *controls.GetButton(Substrate::kFullScreen);
  fullScreen.onClick = [&view] { view.ToggleFullScreen(); };
  controls.EnableItem(Substrate::kFullScreen, true);
  controls.Click(Substrate::kFullScreen);
  EXPECT_FALSE(setup->host->fullScreen);
  EXPECT_EQ(view.GetFullscreenNavigation(), nullptr);
  KeloTest::ProcessEvents();
  EXPECT_EQ(timers->ActiveCount(), 0) << "no fading outlives the bar";
}

// The previewers' hidden mode has no full screen, so no bar either.
TEST_F(FullscreenNavigationTest, HiddenModeShowsNoBar) {
  ViewSetup setup(7, 612, 792, true);
  setup.host->realPictures = true;
  setup.host->fullScreen = true;
  setup.Show(1000, 700);
  setup.view->SetLayout(4);
  KeloTest::MoveMouse(setup.view->GetWindow(), 20, 20);
  EXPECT_EQ(setup.view->GetFullscreenNavigation(), nullptr);
}

}  // namespace
}  // namespace fullscreen_navigation_test
