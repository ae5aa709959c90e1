// The program's empty frame as the X server shows it, against a committed image. Runs only under
// scripts/screenshot (Xvfb, xcb); KELO_SCREENSHOT_UPDATE=1 rewrites the committed image.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "common/settings/settings_values.h"
#include "main/app/application.h"
#include "main/app/message_port.h"
#include "main/app/program_startup.h"
#include "main/frame/main_frame.h"
#include "main/frame/window_placement_record.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/temp_store_home.h"

namespace {

const std::filesystem::path reference = std::filesystem::path(KELO_SOURCE_DIR) / "main/app/tests/data/empty_frame.png";

class NoMessages : public MessagePort {
 public:
  int shown = 0;
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return ++shown, 1; }
};

TEST(ProgramScreenshotTest, TheEmptyFrameMatchesTheCommittedImage) {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  if (!run || std::strcmp(run, "1") != 0) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  KeloTest::TempStoreHome home;
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{20, 20, 820, 520}, false, false}));
  NoMessages messages;
  ProgramStartup services(messages);
  Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  ASSERT_NE(services.Frame(), nullptr);
  Platform::Ui::FrameWindow& frame = services.Frame()->Window();
  EXPECT_EQ(frame.Title(), L"Kelo PDF 5");
  EXPECT_TRUE(frame.IsVisible());

  KeloTest::PageImage shown;
  // The server shows the window a moment after its first paint; wait until two grabs agree.
  ASSERT_TRUE(KeloTest::WaitUntil(
      [&] {
        KeloTest::PageImage now = KeloTest::GrabFromScreen(frame);
        const bool same = now.width == 800 && KeloTest::MaxChannelDifference(now, shown) == 0;
        shown = std::move(now);
        return same;
      },
      std::chrono::milliseconds(5000)));
  KeloTest::ExpectMatchesReference(shown, reference);
  EXPECT_EQ(messages.shown, 0);

  EXPECT_TRUE(frame.Close());
  application.ExitInstance();
  EXPECT_EQ(Common::Settings::ReadWindowPosition().value_or("").size(), 44u);
}

}  // namespace
