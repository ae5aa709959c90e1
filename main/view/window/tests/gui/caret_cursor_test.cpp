#include <gtest/gtest.h>

#include "main/view/tests/gui/view_fixture.h"
#include "main/view/window/caret_view.h"
#include "main/view/window/cursor.h"
#include "platform/manual_timer_service.h"

namespace caret_cursor_test {
namespace {

using ViewGuiTest::ViewSetup;

std::uint32_t Rgb(const KeloTest::PageImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y * image.width + x)] & 0xFFFFFF;
}

class CaretTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = Platform::TimerService::Install(timers); }
  void TearDown() override { Platform::TimerService::Install(previous_); }
  std::shared_ptr<Platform::ManualTimerService> timers = std::make_shared<Platform::ManualTimerService>();

 private:
  std::shared_ptr<Platform::TimerService> previous_;
};

TEST_F(CaretTest, BlinksAsAnInvertedLineDrawnInsideThePaint) {
  ViewSetup setup;
  setup.Show();
  View::CCaret_View& caret = setup.view->GetCaret();
  caret.SetPosition(Math::Point(50.4f, 40), Math::Point(50.4f, 60));
  caret.Show();
  setup.view->Paint();
  KeloTest::PageImage image = KeloTest::Grab(setup.view->GetWindow());
  EXPECT_EQ(Rgb(image, 50, 50), 0x050505u);  // the background inverted
  EXPECT_EQ(Rgb(image, 51, 50), 0xFAFAFAu);
  // A repaint in the visible phase keeps the line; the tick hides it.
  setup.view->Paint();
  EXPECT_EQ(Rgb(KeloTest::Grab(setup.view->GetWindow()), 50, 50), 0x050505u);
  timers->Advance(View::CCaret_View::kBlink);
  EXPECT_FALSE(caret.IsDrawn());
  setup.view->Paint();
  EXPECT_EQ(Rgb(KeloTest::Grab(setup.view->GetWindow()), 50, 50), 0xFAFAFAu);
  timers->Advance(View::CCaret_View::kBlink);
  EXPECT_TRUE(caret.IsDrawn());
  caret.Hide();
  EXPECT_EQ(timers->ActiveCount(), 0);
}

TEST_F(CaretTest, TheSamePlaceKeepsTheBlinkAndAnotherShowsTheLineAtOnce) {
  View::CCaret_View caret(nullptr);
  caret.SetPosition(Math::Point(1, 1), Math::Point(1, 9));
  caret.Show();
  timers->Elapse(300);
  caret.SetPosition(Math::Point(1, 1), Math::Point(1, 9));  // same points: the period runs on
  timers->Elapse(200);
  EXPECT_EQ(timers->Deliver(), 1);
  caret.SetPosition(Math::Point(5, 1), Math::Point(5, 9));  // elsewhere: restarted
  timers->Elapse(300);
  EXPECT_EQ(timers->Deliver(), 0);
  EXPECT_TRUE(caret.IsActive());
  EXPECT_EQ(caret.LineRect(), (Math::RECT{5, 1, 6, 10}));
}

TEST(Cursor, TurnedShapesAreBuiltOncePerAngleAndScaleWithTheScreen) {
  View::Cursor& cursor = View::Cursor::Instance();
  cursor.SetWindow(nullptr);
  const int builds = cursor.GetBuildCount();
  cursor.SetShapeRotated(12, 33.0f);
  EXPECT_EQ(cursor.GetBuildCount(), builds + 1);
  cursor.SetShapeRotated(12, 33.0f);
  EXPECT_EQ(cursor.GetBuildCount(), builds + 1);
  cursor.SetShapeRotated(12, 34.0f);
  EXPECT_EQ(cursor.GetBuildCount(), builds + 2);
  cursor.SetShapeRotated(12, 33.0f);  // a shape built before comes from the cache
  EXPECT_EQ(cursor.GetBuildCount(), builds + 2);
  EXPECT_EQ(cursor.GetAngle(), 33.0f);
  // SetShape records a turned shape without showing it.
  cursor.SetShape(15);
  EXPECT_EQ(cursor.GetCurrentIndex(), 15);
  EXPECT_EQ(cursor.GetBuildCount(), builds + 2);

  for (int dpi : {96, 144, 192}) {
    const auto picture = View::Cursor::BuildTurned(13, 45.0f, dpi);
    EXPECT_EQ(picture.width, 16 * dpi / 96);
    EXPECT_EQ(picture.height, 16 * dpi / 96);
  }
}

TEST(Cursor, OurPicturesHaveInkAndTheirHotSpots) {
  struct Case {
    int index, hotX, hotY;
  };
  for (const Case& c : {Case{5, 11, 5}, Case{6, 16, 16}, Case{7, 10, 3}, Case{8, 16, 16}, Case{9, 6, 25},
                        Case{10, 18, 25}, Case{11, 16, 16}}) {
    const auto picture = View::Cursor::Picture(c.index);
    ASSERT_EQ(picture.width, 32) << c.index;
    EXPECT_EQ(picture.hotX, c.hotX);
    EXPECT_EQ(picture.hotY, c.hotY);
    int opaque = 0;
    for (std::uint32_t p : picture.pixels) opaque += (p >> 24) == 0xFF;
    EXPECT_GT(opaque, 20) << c.index;
  }
  EXPECT_TRUE(View::Cursor::Picture(0).pixels.empty());  // the system's own
}

}  // namespace
}  // namespace caret_cursor_test
