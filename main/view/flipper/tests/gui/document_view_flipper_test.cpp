// The document view in the page-flip layout, offscreen with the manual timer service: the book
// opens on the current page, turns by wheel and by a hand drag across the spine, paints on its
// own background, and closes on the page it showed; a book that cannot be made changes nothing.

#include <gtest/gtest.h>

#include "main/view/flipper/flipper_view.h"
#include "main/view/tests/gui/view_fixture.h"
#include "platform/manual_timer_service.h"
#include "platform/ui/testing/gui_input.h"

namespace document_view_flipper_test {
namespace {

using View::FlipperView;
using ViewGuiTest::ViewSetup;

std::uint32_t Rgb(const KeloTest::PageImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y * image.width + x)] & 0xFFFFFF;
}

class DocumentViewFlipperTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = Platform::TimerService::Install(timers); }
  void TearDown() override { Platform::TimerService::Install(previous_); }

  // Ticks until the book lies still (or only its hint runs).
  void RunOut(FlipperView& flipper) {
    for (int i = 0; i < 200 && flipper.IsAnimating() && flipper.GetMode() != FlipperView::kHint; ++i)
      timers->Advance(FlipperView::kTickMs);
  }

  std::shared_ptr<Platform::ManualTimerService> timers = std::make_shared<Platform::ManualTimerService>();

 private:
  std::shared_ptr<Platform::TimerService> previous_;
};

TEST_F(DocumentViewFlipperTest, TheBookOpensOnThePageTurnsAndClosesOnTheBooksPage) {
  ViewSetup setup(12);
  setup.Show(1000, 700);
  View::DocumentView& view = *setup.view;
  view.GoToPage(5);
  view.SetLayout(4);
  FlipperView* flipper = view.GetFlipperView();
  ASSERT_NE(flipper, nullptr);
  EXPECT_EQ(flipper->GetLeftPage(), 3);
  EXPECT_EQ(flipper->GetRightPage(), 4);
  EXPECT_EQ(setup.host->pictures, (std::vector<int>{10344, 10347, 10345, 10348, 10346, 10349}));

  // The book fills the width, centred on its own background.
  view.Paint();
  const KeloTest::PageImage shown = KeloTest::Grab(view.GetWindow());
  EXPECT_EQ(Rgb(shown, 500, 3), View::DocumentView::kFlipperBackground & 0xFFFFFF);
  EXPECT_EQ(Rgb(shown, 250, 350), 0xFFFFFFu) << "the left page";
  EXPECT_EQ(Rgb(shown, 750, 350), 0xFFFFFFu) << "the right page";
  EXPECT_LT(Rgb(shown, 502, 350) & 0xFF, 0xF0u) << "the spine's shadow";

  // A wheel notch towards the user turns to the next spread.
  KeloTest::TurnWheel(view.GetWindow(), -120);
  EXPECT_EQ(flipper->GetMode(), FlipperView::kTurn);
  RunOut(*flipper);
  EXPECT_EQ(flipper->GetLeftPage(), 5);
  EXPECT_EQ(view.GetCurrentPage(), 6);

  // The hand drags the right page's lower corner across the spine; the turn completes.
  KeloTest::Drag(view.GetWindow(), 990, 660, 300, 660, 8);
  RunOut(*flipper);
  EXPECT_EQ(flipper->GetLeftPage(), 7);
  EXPECT_EQ(view.GetCurrentPage(), 8);

  view.SetLayout(1);
  EXPECT_EQ(view.GetFlipperView(), nullptr);
  EXPECT_EQ(view.GetCurrentPage(), 8);
  EXPECT_EQ(timers->ActiveCount(), 0) << "no animation outlives the book";
}

TEST_F(DocumentViewFlipperTest, ABookThatCannotBeMadeLeavesThePreviousLayout) {
  ViewSetup setup(12);
  setup.Show(1000, 700);
  View::DocumentView& view = *setup.view;
  view.SetLayout(2);
  view.GoToPage(3);
  setup.host->outOfMemory = true;
  view.SetLayout(4);
  EXPECT_EQ(view.GetLayout(), 2);
  EXPECT_EQ(view.GetFlipperView(), nullptr);
  EXPECT_EQ(setup.host->bookFailures, 1);
  EXPECT_EQ(view.GetCurrentPage(), 3);
  EXPECT_EQ(timers->ActiveCount(), 0);
}

}  // namespace
}  // namespace document_view_flipper_test
