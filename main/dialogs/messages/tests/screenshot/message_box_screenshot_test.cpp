// A message box as the X server shows it (question icon, two lines, a link, three buttons), against
// a committed image. Runs only under scripts/screenshot (Xvfb, xcb); KELO_SCREENSHOT_UPDATE=1
// rewrites the committed image.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "main/dialogs/messages/message_dialog.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/testing/gui_testing.h"

namespace message_box_screenshot_test {
namespace {

const std::filesystem::path reference =
    std::filesystem::path(KELO_SOURCE_DIR) / "main/dialogs/tests/data/message_box.png";

bool Enabled(const char* name) {
  const char* value = getenv(name);
  return value && std::strcmp(value, "1") == 0;
}

TEST(MessageBoxScreenshotTest, QuestionWithALinkMatchesTheCommittedImage) {
  if (!Enabled("KELO_SCREENSHOT_RUN")) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  Message::Dialog box(L"Replace",
                      L"The file report.pdf already exists.\nSee {hl}the help page{hl=https://kelo.example/}.",
                      Message::Icon::Question,
                      Message::Buttons().Add(L"Yes", Message::Id::Yes).Add(L"No", Message::Id::No).Add(L"Cancel", 2));
  KeloTest::PageImage shown;
  bool appeared = false;
  // Runs inside the box's loop; ends it whatever happens.
  Platform::Ui::GuiThread::Post([&] {
    const Math::IntegerPoint icon = box.Layout().icon;
    // The server shows the window a moment after its first paint; wait for the white background
    // and the icon's blue disc.
    appeared = KeloTest::WaitUntil([&] {
      shown = KeloTest::GrabFromScreen(box);
      auto at = [&](int x, int y) { return shown.pixels[static_cast<std::size_t>(y) * shown.width + x] & 0xFFFFFF; };
      return shown.width > icon.x + 32 && shown.height > icon.y + 32 && at(1, 1) == 0xFFFFFF &&
             at(icon.x + 6, icon.y + 16) == 0x2F6FD0;
    });
    box.EndDialog(Message::Id::Cancel);
  });
  box.DoModal();
  ASSERT_TRUE(appeared);
  KeloTest::ExpectMatchesReference(shown, reference);
}

}  // namespace
}  // namespace message_box_screenshot_test
