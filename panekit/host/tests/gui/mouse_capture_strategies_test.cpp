// The strategies that move and size a frameless view themselves under the mouse capture, driven
// through the view's own mouse messages, offscreen.

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "host_test_support.h"
#include "panekit/host/html_move_window_strategy.h"
#include "panekit/host/html_resize_window_strategy.h"
#include "panekit/view/html_layout_init_guard.h"
#include "panekit/view/window_messages.h"
#include "platform/ui/testing/gui_testing.h"

namespace mouse_capture_strategies_test {
namespace {

using host_test::DialogView;
namespace Message = Panekit::Message;

Platform::Ui::SurfaceWindow& SurfaceOf(Panekit::HtmlView& view) {
  return static_cast<Platform::Ui::SurfaceWindow&>(*view.GetWindowHandler());
}

class TestResize : public Panekit::HtmlResizeWindowStrategy {
 public:
  unsigned int Priority() override { return 50; }
  using HtmlResizeWindowStrategy::SetMinimumSize;
};

struct Shown {
  Panekit::HTMLayoutInitGuard engine{nullptr};
  DialogView view{L"capture.html"};
  Shown() {
    view.InitializeComplete();
    SurfaceOf(view).SetGeometry({100, 100, 300, 200});
    EXPECT_TRUE(KeloTest::WaitUntil([&] { return SurfaceOf(view).IsVisible(); }));
    KeloTest::WaitUntil([&] { return SurfaceOf(view).Geometry().left == 100; });
  }
  void Send(Panekit::MessageCode message, int x, int y) { view.SendMessage(message, 0, Message::PointParam(x, y)); }
};

TEST(MouseCaptureStrategiesTest, ACaptionPressDragsTheWindowUntilTheButtonIsUp) {
  Shown shown;
  auto move = boost::make_shared<Panekit::HtmlMoveWindowStrategy>();
  shown.view.AddStrategy(move);
  auto& window = SurfaceOf(shown.view);
  // Elsewhere on the page the press is the page's.
  shown.Send(Message::LeftButtonDown, 100, 80);
  EXPECT_FALSE(move->IsDragging());
  shown.Send(Message::LeftButtonUp, 100, 80);
  shown.Send(Message::LeftButtonDown, 100, 20);
  ASSERT_TRUE(move->IsDragging());
  EXPECT_TRUE(window.HasCapture());
  shown.Send(Message::MouseMove, 130, 40);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return window.Geometry().left == 130 && window.Geometry().top == 120; }));
  // The window moved under the cursor: the same client point is no movement.
  shown.Send(Message::MouseMove, 100, 20);
  EXPECT_EQ(window.Geometry().left, 130);
  shown.Send(Message::LeftButtonUp, 100, 20);
  EXPECT_FALSE(move->IsDragging());
  EXPECT_FALSE(window.HasCapture());
  shown.Send(Message::MouseMove, 150, 50);
  EXPECT_EQ(window.Geometry().left, 130);
}

TEST(MouseCaptureStrategiesTest, ADoubleClickOnACaptionMaximisesOnlyAWindowThatMayBe) {
  Shown shown;
  shown.view.AddStrategy(boost::make_shared<Panekit::HtmlMoveWindowStrategy>());
  shown.view.SetMaximize(false);
  shown.Send(Message::LeftButtonDoubleClick, 100, 20);
  KeloTest::ProcessEvents();
  EXPECT_FALSE(shown.view.IsMaximized());
  shown.view.SetMaximize(true);
  shown.Send(Message::LeftButtonDoubleClick, 100, 20);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return shown.view.IsMaximized(); }));
}

TEST(MouseCaptureStrategiesTest, AnEdgeStoppedByTheMinimumFollowsOnlyOnceTheCursorIsBack) {
  TestResize resize;
  resize.SetMinimumSize(50, 100);
  struct Step {
    int dy;
    int top;
  };
  // Top edge of (0, 0, 200, 300), minimum height 100: it stops at 200 with 50 to pay off.
  const Step steps[] = {{250, 200}, {-30, 200}, {-30, 200}, {-10, 190}, {-10, 180}};
  Math::RECT rect{0, 0, 200, 300};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.dy);
    resize.NResize(rect, 0, step.dy);
    EXPECT_EQ(rect.top, step.top);
    EXPECT_EQ(rect.bottom, 300);
  }
  // A corner moves its vertical edge, then its horizontal one.
  TestResize corner;
  corner.SetMinimumSize(50, 100);
  Math::RECT box{0, 0, 200, 300};
  corner.SEResize(box, -180, -250);
  EXPECT_EQ(box.right, 50);
  EXPECT_EQ(box.bottom, 100);
  // The step that pays off both overshoots (30 and 50) moves neither edge.
  corner.SEResize(box, 100, 100);
  EXPECT_EQ(box.right, 50);
  EXPECT_EQ(box.bottom, 100);
}

TEST(MouseCaptureStrategiesTest, APressOnABorderSizesTheWindowAndTheFirstMatchingBorderWins) {
  Shown shown;
  auto resize = boost::make_shared<TestResize>();
  shown.view.AddStrategy(resize);
  auto& window = SurfaceOf(shown.view);
  // #nw lies inside #n: both the north-west and the north selectors match it.
  shown.Send(Message::LeftButtonDown, 5, 5);
  ASSERT_TRUE(resize->IsResizing());
  EXPECT_EQ(resize->ActiveBorder(), TestResize::Border::NW);
  shown.Send(Message::LeftButtonUp, 5, 5);
  EXPECT_FALSE(resize->IsResizing());
  shown.Send(Message::LeftButtonDown, 100, 5);
  ASSERT_TRUE(resize->IsResizing());
  EXPECT_EQ(resize->ActiveBorder(), TestResize::Border::N);
  shown.Send(Message::MouseMove, 100, -15);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return window.Geometry().top == 80; }));
  EXPECT_EQ(window.Geometry().bottom, 200);
  shown.Send(Message::LeftButtonUp, 100, 5);
  EXPECT_FALSE(resize->IsResizing());
}

TEST(MouseCaptureStrategiesTest, MaximisingCollapsesTheBordersAndRestoringShowsThem) {
  Shown shown;
  shown.view.AddStrategy(boost::make_shared<TestResize>());
  const auto visibility = [&] { return shown.view.query("#n").css("visibility").value_or(L""); };
  shown.view.SendMessage(Message::Size, Message::SizeMaximized, 0);
  EXPECT_EQ(visibility(), L"collapse");
  EXPECT_EQ(shown.view.query("#nw").css("visibility").value_or(L""), L"collapse");
  shown.view.SendMessage(Message::Size, Message::SizeRestored, 0);
  EXPECT_EQ(visibility(), L"visible");
}

}  // namespace
}  // namespace mouse_capture_strategies_test
