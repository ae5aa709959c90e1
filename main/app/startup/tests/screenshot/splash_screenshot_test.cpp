// The splash window as the X server shows it (its shape cut from the picture's alpha, with no
// compositing manager on Xvfb), against a committed picture. Runs only under scripts/screenshot
// (Xvfb, xcb); KELO_SCREENSHOT_UPDATE=1 rewrites the committed picture.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "main/dialogs/skin/splash_dialog.h"
#include "main/ribbon/bar/command_icons.h"
#include "platform/ui/testing/gui_testing.h"

namespace splash_screenshot_test {
namespace {

const std::filesystem::path reference = std::filesystem::path(KELO_SOURCE_DIR) / "main/app/tests/data/splash.png";

bool Enabled(const char* name) {
  const char* value = getenv(name);
  return value && std::strcmp(value, "1") == 0;
}

TEST(SplashScreenshotTest, TheSplashMatchesTheCommittedPicture) {
  if (!Enabled("KELO_SCREENSHOT_RUN")) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  Dialogs::SplashDialog splash(
      [](int id, Graphics::SmartBitmap& picture) { return Ribbon::CommandIcons::LoadPicture(id, picture); });
  splash.Show();
  Platform::Ui::LayeredWindow& window = *splash.GetWindow();
  KeloTest::PageImage shown;
  // The server maps the window a moment after its first paint: wait for the blue band and the
  // first text line.
  const bool appeared = KeloTest::WaitUntil([&] {
    shown = KeloTest::GrabFromScreen(window);
    if (shown.width != 506 || shown.height != 335) return false;
    auto at = [&](int x, int y) { return shown.pixels[static_cast<std::size_t>(y) * shown.width + x] & 0xFFFFFF; };
    bool text = false;
    for (int x = 94; x < 200 && !text; ++x)
      for (int y = 96; y < 108 && !text; ++y) text = at(x, y) == 0x0072C6;
    return at(200, 60) == 0x2B6CB0 && text;
  });
  ASSERT_TRUE(appeared);
  EXPECT_TRUE(window.IsShaped());
  KeloTest::ExpectMatchesReference(shown, reference);
}

}  // namespace
}  // namespace splash_screenshot_test
