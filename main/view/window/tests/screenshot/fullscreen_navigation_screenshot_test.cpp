// The full-screen book on the virtual X server: pdftex-outlines-labels.pdf open on pages 2 and 3
// with its navigation bar, opaque before it starts to fade, looks as committed
// (KELO_SCREENSHOT_UPDATE=1 rewrites the picture). Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include "main/view/navigation/fullscreen_navigation_dialog.h"
#include "main/view/tests/screenshot/sample_book.h"
#include "platform/ui/leave_watch.h"
#include "testing/samples.h"

namespace fullscreen_navigation_screenshot_test {
namespace {

TEST(FullscreenNavigationScreenshotOracleTest, TheBookWithItsBarLooksAsCommitted) {
  if (!ViewScreenshotTest::ScreenshotRun()) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  // The bar stays opaque: no time passes.
  ViewScreenshotTest::SampleBook book;
  auto host = std::make_shared<ViewGuiTest::TestHost>();
  host->realPictures = true;
  ASSERT_TRUE(book.Open(sample, 800, 560, host));
  View::DocumentView& view = *book.view;
  view.GoToPage(2);
  view.ToggleFullScreen();
  view.SetLayout(4);
  View::FullscreenNavigationDialog* bar = view.GetFullscreenNavigation();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetWindow()->Alpha(), 255);
  // With no frame the commands see no active view and disable their buttons; the program's own
  // view enables them.
  for (const auto& row : View::FullscreenNavigationDialogSubstrate::kButtons)
    bar->GetSubstrate()->EnableItem(row.control, true);
  // The pointer away from the bar and the book's corners.
  const Math::IntegerPoint origin = Platform::Ui::ClientToScreen(view.GetWindow(), {0, 0});
  KeloTest::PutPointer(origin.x + 400, origin.y + 5);
  ASSERT_TRUE(book.PaintRendered({1, 2}));

  // The server shows the bar a moment after its first paint: wait for its band.
  const Math::RECT placed = bar->GetWindow()->Rect();
  const int bandX = placed.left - 1 + 6, bandY = placed.top - 1 + 30;
  KeloTest::PageImage shown;
  ASSERT_TRUE(KeloTest::WaitUntil([&] {
    shown = KeloTest::GrabFromScreen(view.GetWindow());
    return bandX > 0 && bandY > 0 && bandX < shown.width && bandY < shown.height &&
           (shown.pixels[static_cast<std::size_t>(bandY) * shown.width + bandX] & 0xFFFFFF) !=
               (View::DocumentView::kFlipperBackground & 0xFFFFFF);
  }));
  KeloTest::ExpectMatchesReference(
      shown, std::filesystem::path(KELO_SOURCE_DIR) / "main/view/tests/data/fullscreen_navigation.png");
}

}  // namespace
}  // namespace fullscreen_navigation_screenshot_test
