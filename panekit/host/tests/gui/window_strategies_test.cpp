// The window strategies of frameless views, offscreen: hit tests answered for the window system's
// move and size loops, close refusal, restart requests, the rounded shape and the slide-in.

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "host_test_support.h"
#include "panekit/host/html_animate_window_strategy.h"
#include "panekit/host/html_move_window_strategy2.h"
#include "panekit/host/html_resize_window_strategy2.h"
#include "panekit/host/html_view_strategy_dummy.h"
#include "panekit/host/html_window_restart_manager_strategy.h"
#include "panekit/host/html_window_round_rect_strategy.h"
#include "panekit/host/ignore_exit_strategy.h"
#include "panekit/view/html_layout_init_guard.h"
#include "panekit/view/window_messages.h"
#include "platform/ui/screen.h"
#include "platform/ui/testing/gui_testing.h"

namespace window_strategies_test {
namespace {

using host_test::DialogView;
namespace HitTest = Panekit::HitTest;
namespace Message = Panekit::Message;

Platform::Ui::SurfaceWindow& SurfaceOf(Panekit::HtmlView& view) {
  return static_cast<Platform::Ui::SurfaceWindow&>(*view.GetWindowHandler());
}

struct Answer {
  Panekit::MessageResult result;
  int handled;
};

// The hit test the window system asks at client point (x, y).
Answer HitAt(Panekit::HtmlView& view, Panekit::IHtmlViewStrategy& strategy, int x, int y) {
  const Math::RECT at = SurfaceOf(view).Geometry();
  int handled = 0;
  const auto result = strategy.DispatchWindowMessage(view.GetWindowHandler(), Message::NcHitTest, 0,
                                                     Message::PointParam(at.left + x, at.top + y), &handled);
  return {result, handled};
}

struct Shown {
  Panekit::HTMLayoutInitGuard engine{nullptr};
  DialogView view{L"dialog.html"};
  Shown(int width, int height) {
    view.InitializeComplete();
    SurfaceOf(view).SetGeometry({50, 60, 50 + width, 60 + height});
    EXPECT_TRUE(KeloTest::WaitUntil([&] { return SurfaceOf(view).IsVisible(); }));
  }
};

TEST(WindowStrategiesTest, TheBorderBandAndCaptionAreasAnswerTheHitTest) {
  Shown shown(200, 100);
  Panekit::HtmlResizeWindowStrategy2 resize;
  Panekit::HtmlMoveWindowStrategy2 move;
  Panekit::HtmlMoveWindowStrategy2 transparent(true, true);
  const auto [innerX, innerY] = shown.view.CentreOf("#inner");
  struct Case {
    const char* name;
    Panekit::IHtmlViewStrategy* strategy;
    int x, y;
    Answer expected;
  };
  const Case cases[] = {
      {"left border", &resize, 2, 10, {HitTest::Left, 1}},
      {"x = 0", &resize, 0, 50, {HitTest::Left, 1}},
      {"x = 198", &resize, 198, 50, {HitTest::Right, 1}},
      {"x = 199", &resize, 199, 50, {HitTest::Right, 1}},
      {"x = 197 is inside", &resize, 197, 50, {HitTest::Client, 0}},
      {"the inner top line", &resize, 50, 3, {HitTest::Client, 0}},
      {"top", &resize, 50, 2, {HitTest::Top, 1}},
      {"bottom", &resize, 50, 98, {HitTest::Bottom, 1}},
      {"top left", &resize, 1, 1, {HitTest::TopLeft, 1}},
      {"top right", &resize, 199, 0, {HitTest::TopRight, 1}},
      {"bottom left", &resize, 0, 99, {HitTest::BottomLeft, 1}},
      {"bottom right", &resize, 198, 98, {HitTest::BottomRight, 1}},
      {"outside the client area", &resize, 200, 50, {HitTest::Client, 0}},
      {"caption, 3 pixels in", &move, 3, 10, {HitTest::Caption, 1}},
      {"a caption's unmarked child", &move, innerX, innerY, {HitTest::Client, 0}},
      {"below the caption", &move, 100, 60, {HitTest::Client, 0}},
      {"transparent caption", &transparent, 3, 10, {HitTest::Transparent, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = HitAt(shown.view, *c.strategy, c.x, c.y);
    EXPECT_EQ(answer.result, c.expected.result);
    EXPECT_EQ(answer.handled, c.expected.handled);
  }
}

TEST(WindowStrategiesTest, TheViewTurnsTheStrategiesAnswersIntoWindowAreas) {
  Shown shown(200, 100);
  shown.view.AddStrategy(boost::make_shared<Panekit::HtmlMoveWindowStrategy2>());
  shown.view.AddStrategy(boost::make_shared<Panekit::HtmlResizeWindowStrategy2>());
  const Math::RECT at = SurfaceOf(shown.view).Geometry();
  // The border is consulted first, the caption next.
  EXPECT_EQ(shown.view.SendMessage(Message::NcHitTest, 0, Message::PointParam(at.left + 2, at.top + 10)),
            HitTest::Left);
  EXPECT_EQ(shown.view.SendMessage(Message::NcHitTest, 0, Message::PointParam(at.left + 3, at.top + 10)),
            HitTest::Caption);
}

TEST(WindowStrategiesTest, TheResizeLimitsComeFromThePage) {
  Shown shown(300, 100);
  Panekit::HtmlResizeWindowStrategy2 resize;
  EXPECT_FALSE(resize.InitializeComplete(shown.view.GetWindowHandler()));
  EXPECT_GE(resize.MinWidth(), 240);
  EXPECT_GT(resize.MinHeight(), 0);
  // The root carries no limits: the body's hold.
  EXPECT_EQ(resize.MaxWidth(), 400);
  EXPECT_EQ(resize.MaxHeight(), 300);
  int handled = 0;
  EXPECT_EQ(resize.DispatchWindowMessage(shown.view.GetWindowHandler(), Message::NcCalcSize, 1, 0, &handled), 0);
  EXPECT_EQ(handled, 1);
}

TEST(WindowStrategiesTest, IgnoreExitKeepsTheWindowAgainstItsCloseBoxOnly) {
  Shown shown(240, 100);
  shown.view.AddStrategy(boost::make_shared<Panekit::IgnoreExitStrategy>());
  KeloTest::CloseWindow(SurfaceOf(shown.view));
  KeloTest::ProcessEvents();
  ASSERT_NE(shown.view.GetWindowHandler(), nullptr);
  shown.view.Close();
  KeloTest::ProcessEvents();
  ASSERT_NE(shown.view.GetWindowHandler(), nullptr);
  Panekit::IgnoreExitStrategy::ForceClose(shown.view.GetWindowHandler());
  EXPECT_EQ(shown.view.GetWindowHandler(), nullptr);
}

TEST(WindowStrategiesTest, BeginForceCloseClosesOnceTheRequestArrives) {
  Shown shown(240, 100);
  shown.view.AddStrategy(boost::make_shared<Panekit::IgnoreExitStrategy>());
  Panekit::IgnoreExitStrategy::BeginForceClose(shown.view.GetWindowHandler());
  EXPECT_NE(shown.view.GetWindowHandler(), nullptr);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return shown.view.GetWindowHandler() == nullptr; }));
}

TEST(WindowStrategiesTest, OnlyARequestToCloseThisProgramAloneClosesTheView) {
  struct Case {
    const char* name;
    Panekit::MessageCode message;
    Panekit::MessageLParam lParam;
    bool closes;
  };
  const Case cases[] = {
      {"query, close-application", Message::QueryEndSession, 1, true},
      {"end, close-application", Message::EndSession, 1, true},
      {"ordinary shutdown", Message::QueryEndSession, 0, false},
      {"close-application with another flag", Message::QueryEndSession, 1 | 0x40000000, false},
      {"another message", Message::Close + 0x300, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown shown(240, 100);
    Panekit::HtmlWindowRestartManagerStrategy restart;
    int handled = 0;
    EXPECT_EQ(restart.DispatchWindowMessage(shown.view.GetWindowHandler(), c.message, 0, c.lParam, &handled), 0);
    EXPECT_EQ(handled, 0);
    KeloTest::ProcessEvents();
    EXPECT_EQ(shown.view.GetWindowHandler() == nullptr, c.closes);
  }
}

TEST(WindowStrategiesTest, TheTopCornersAreRoundAndTheBottomOnesSquare) {
  const auto shape = Panekit::HtmlWindowRoundRectStrategy::Shape(200, 100, 10, 10);
  const auto inside = [&](int x, int y) {
    for (const Math::RECT& r : shape) {
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
  };
  EXPECT_FALSE(inside(0, 0));
  EXPECT_FALSE(inside(199, 0));
  EXPECT_TRUE(inside(5, 0));
  EXPECT_TRUE(inside(0, 5));
  EXPECT_TRUE(inside(0, 99));
  EXPECT_TRUE(inside(199, 99));
  EXPECT_TRUE(inside(100, 50));
  EXPECT_TRUE(Panekit::HtmlWindowRoundRectStrategy::Shape(0, 0, 10, 10).empty());
  Shown shown(200, 100);
  Panekit::HtmlWindowRoundRectStrategy round(10, 10);
  EXPECT_TRUE(round.InitializeComplete(shown.view.GetWindowHandler()));
  EXPECT_FALSE(round.InitializeComplete(nullptr));
}

TEST(WindowStrategiesTest, TheSlideInEndsAtItsFinalPlace) {
  Shown shown(240, 40);
  auto animate = boost::make_shared<Panekit::HtmlAnimateWindowStrategy>();
  EXPECT_EQ(animate->AnimationDelay(), 10u);
  EXPECT_EQ(animate->ShowDelay(), 0u);
  animate->AnimationDelay(1);
  shown.view.AddStrategy(animate);
  const Math::RECT area = Platform::Ui::Screen::Primary().workArea;
  auto& window = SurfaceOf(shown.view);
  EXPECT_EQ(window.Geometry().left, area.right - 240);
  EXPECT_EQ(window.Geometry().top, area.bottom);
  animate->Start();
  EXPECT_TRUE(animate->Joinable());
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return !animate->Joinable(); }, std::chrono::milliseconds(5000)));
  EXPECT_EQ(window.Geometry().top, area.bottom - 40 + 1);
  EXPECT_EQ(window.Geometry().left, area.right - 240);
  EXPECT_TRUE(window.IsVisible());
  // With a show delay the window hides at the end; Join waits for it on the GUI thread.
  animate->ShowDelay(5);
  animate->Start();
  animate->Join();
  EXPECT_FALSE(animate->Joinable());
  EXPECT_FALSE(window.IsVisible());
}

TEST(WindowStrategiesTest, AStoppedOrOrphanedSlideMovesNothingMore) {
  auto animate = std::make_unique<Panekit::HtmlAnimateWindowStrategy>();
  {
    Shown shown(240, 400);
    animate->InitializeComplete(shown.view.GetWindowHandler());
    animate->Start();
    KeloTest::ProcessEvents();
    animate->Stop();
    EXPECT_FALSE(animate->Joinable());
    const Math::RECT stopped = SurfaceOf(shown.view).Geometry();
    KeloTest::WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(SurfaceOf(shown.view).Geometry().top, stopped.top);
    animate->Start();
  }
  // The window went during the slide: the next step finds no view and ends it.
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return !animate->Joinable(); }));
  animate->Start();
  animate.reset();
  KeloTest::ProcessEvents();
}

TEST(WindowStrategiesTest, TheDoNothingBaseDoesNothing) {
  Panekit::HtmlViewStrategyDummy dummy;
  int handled = 0;
  Panekit::MouseParams params;
  EXPECT_EQ(dummy.Priority(), 0u);
  EXPECT_EQ(dummy.DispatchWindowMessage(nullptr, Message::Close, 0, 0, &handled), 0);
  EXPECT_EQ(handled, 0);
  EXPECT_FALSE(dummy.DispatchHtmlMouseMessage(nullptr, {}, params));
  EXPECT_FALSE(dummy.InitializeComplete(nullptr));
}

}  // namespace
}  // namespace window_strategies_test
