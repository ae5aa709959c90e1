// Frameless views on an X server, driven with xdotool as a user drives them: the caption area
// moves the window, the border sizes it within the page's limits, the rounded corners show what
// lies behind. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <boost/make_shared.hpp>

#include <cstring>
#include <string>

#include "../gui/host_test_support.h"
#include "panekit/host/html_move_window_strategy2.h"
#include "panekit/host/html_resize_window_strategy2.h"
#include "panekit/host/html_window_round_rect_strategy.h"
#include "panekit/view/html_layout_init_guard.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/tool_runner.h"

namespace frameless_view_screenshot_test {
namespace {

using host_test::DialogView;

bool ScreenshotRun() {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  return run != nullptr && std::strcmp(run, "1") == 0;
}

Platform::Ui::SurfaceWindow& SurfaceOf(Panekit::HtmlView& view) {
  return static_cast<Platform::Ui::SurfaceWindow&>(*view.GetWindowHandler());
}

void Xdotool(const std::vector<std::string>& arguments) {
  const auto result = KeloTest::RunTool("xdotool", arguments);
  ASSERT_TRUE(result.Succeeded()) << result;
  KeloTest::ProcessEvents();
}

// Presses the main button at desktop point (x, y), drags by (dx, dy) in steps and lets go.
void Drag(int x, int y, int dx, int dy, const std::function<bool()>& arrived) {
  Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
  Xdotool({"mousedown", "1"});
  for (int step = 1; step <= 4; ++step) {
    Xdotool({"mousemove", std::to_string(x + dx * step / 4), std::to_string(y + dy * step / 4)});
  }
  EXPECT_TRUE(KeloTest::WaitUntil(arrived)) << "from " << x << ", " << y << " by " << dx << ", " << dy;
  Xdotool({"mouseup", "1"});
}

struct ShownView {
  Panekit::HTMLayoutInitGuard engine{nullptr};
  DialogView view{L"dialog.html"};
  boost::shared_ptr<Panekit::HtmlResizeWindowStrategy2> resize =
      boost::make_shared<Panekit::HtmlResizeWindowStrategy2>();
  explicit ShownView(const Math::RECT& at) {
    view.AddStrategy(boost::make_shared<Panekit::HtmlMoveWindowStrategy2>());
    view.AddStrategy(resize);
    view.InitializeComplete();
    SurfaceOf(view).SetGeometry(at);
    EXPECT_TRUE(KeloTest::WaitUntil([&] { return SurfaceOf(view).IsVisible(); }));
    KeloTest::WaitUntil([&] { return SurfaceOf(view).Geometry().left == at.left; });
  }
};

TEST(FramelessViewOracleTest, DraggingTheCaptionMovesAndTheBorderSizesTheWindow) {
  if (!ScreenshotRun()) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  ShownView shown({100, 100, 400, 220});
  auto& window = SurfaceOf(shown.view);
  EXPECT_TRUE(window.Options().frameless);
  // No frame: the page's caption colour starts at the window's first pixel.
  EXPECT_TRUE(KeloTest::WaitUntil([] {
    const auto corner = KeloTest::GrabScreen(100, 100, 4, 4);
    return corner.pixels.size() == 16u && (corner.pixels[0] & 0xFFFFFF) == 0x3060A0u;
  }));
  Drag(100 + 60, 100 + 10, 50, 40, [&] { return window.Geometry().left == 150 && window.Geometry().top == 140; });
  EXPECT_EQ(window.Geometry().right - window.Geometry().left, 300);
  // The page below the caption takes the press itself.
  Drag(150 + 60, 140 + 90, 30, 30, [] { return true; });
  EXPECT_EQ(window.Geometry().left, 150);
  shown.view.Destroy();
  KeloTest::ProcessEvents();

  // The border, in the same test: one pointer serves the whole server.
  {
    ShownView sized({100, 100, 400, 220});
    auto& sizedWindow = SurfaceOf(sized.view);
    const int minWidth = sized.resize->MinWidth();
    // The right border, 1 pixel in, out by 50: within the page's max-width of 400.
    Drag(100 + 299, 150, 50, 0, [&] { return sizedWindow.Geometry().right == 450; });
    EXPECT_EQ(sizedWindow.Geometry().right, 450);
    // Far out: stops at 400 wide.
    Drag(100 + 349, 150, 300, 0, [&] { return sizedWindow.Geometry().right - sizedWindow.Geometry().left == 400; });
    // Far in: stops at the page's minimum width.
    Drag(100 + 399, 150, -390, 0,
         [&] { return sizedWindow.Geometry().right - sizedWindow.Geometry().left == minWidth; });
    EXPECT_EQ(sizedWindow.Geometry().left, 100);
  }
}

TEST(FramelessViewOracleTest, RoundedCornersShowWhatLiesBehind) {
  if (!ScreenshotRun()) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  Panekit::HTMLayoutInitGuard engine(nullptr);
  DialogView view(L"dialog.html");
  view.InitializeComplete();
  auto& window = SurfaceOf(view);
  window.SetGeometry({200, 200, 500, 320});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return window.IsVisible() && window.Geometry().left == 200; }));
  Panekit::HtmlWindowRoundRectStrategy round(20, 20);
  ASSERT_TRUE(round.InitializeComplete(view.GetWindowHandler()));
  KeloTest::PageImage grab;
  const auto at = [&](int x, int y) { return grab.pixels[static_cast<std::size_t>(y * grab.width + x)] & 0xFFFFFF; };
  // The server's background (black under a bare Xvfb) shows through the cut corners.
  EXPECT_TRUE(KeloTest::WaitUntil([&] {
    grab = KeloTest::GrabScreen(200, 200, 300, 120);
    return grab.width == 300 && at(60, 5) == 0x3060A0u;
  }));
  ASSERT_EQ(grab.width, 300);
  EXPECT_NE(at(0, 0), 0x3060A0u);
  EXPECT_NE(at(299, 0), 0x3060A0u);
  EXPECT_EQ(at(60, 5), 0x3060A0u);
  EXPECT_EQ(at(0, 15), 0x3060A0u);
  EXPECT_EQ(at(0, 119), 0xFFFFFFu);
  EXPECT_EQ(at(299, 119), 0xFFFFFFu);
}

}  // namespace
}  // namespace frameless_view_screenshot_test
