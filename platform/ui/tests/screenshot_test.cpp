// The demo scroll view as the X server shows it, against a committed image. Runs only under
// scripts/screenshot (Xvfb, xcb); KELO_SCREENSHOT_UPDATE=1 rewrites the committed image.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "demo_sheet_view.h"
#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace screenshot_test {
namespace {

using namespace Platform::Ui;

const std::filesystem::path reference =
    std::filesystem::path(KELO_SOURCE_DIR) / "platform/ui/tests/data/demo_sheet_view.png";

TEST(ScreenshotTest, DemoSheetViewMatchesTheCommittedImage) {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  if (!run || std::strcmp(run, "1") != 0) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  DemoSheetView demo;
  ScrollViewWindow window(demo);
  demo.window = &window;
  window.SetScrollInfo(ScrollBar::Vertical, {0, 319, 240, 0});
  window.Resize(260, 240);
  window.Show();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return demo.paints > 0; }));
  KeloTest::PageImage shown;
  // The server shows the window a moment after its first paint; wait for the sheet's frame.
  const auto sheet = DemoSheetView::SheetRect(0);
  ASSERT_TRUE(KeloTest::WaitUntil([&] {
    shown = KeloTest::GrabFromScreen(window);
    return shown.width > sheet.left &&
           shown.pixels[static_cast<std::size_t>(sheet.top - 1) * shown.width + sheet.left] ==
               (DemoSheetView::FrameColor & 0xFFFFFF);
  }));
  KeloTest::ExpectMatchesReference(shown, reference);

  // Painted again, the server shows the very same pixels.
  const int paints = demo.paints;
  window.Invalidate();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return demo.paints > paints; }));
  // Once the server shows the new paint.
  EXPECT_EQ(KeloTest::MaxChannelDifference(shown, KeloTest::GrabShownFromScreen(window)), 0);
}

}  // namespace
}  // namespace screenshot_test
}  // namespace UiTest
