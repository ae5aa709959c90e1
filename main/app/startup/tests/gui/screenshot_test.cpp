// The program's empty frame as the X server shows it, against a committed image. Runs only under
// scripts/screenshot (Xvfb, xcb); KELO_SCREENSHOT_UPDATE=1 rewrites the committed image.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "common/settings/settings_values.h"
#include "core/page/page/page.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/app/startup/tests/gui/view_picture.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/files/pdf_document.h"
#include "main/frame/windows/main_frame.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace app_screenshot_test {
namespace {

const std::filesystem::path reference = std::filesystem::path(KELO_SOURCE_DIR) / "main/app/tests/data/empty_frame.png";

class NoMessages : public App::MessagePort {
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
  App::ProgramStartup services(messages);
  App::Application application(services);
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

// A document's first page in its window as the X server shows it; the page itself is checked
// against pdftoppm elsewhere, so its sheet is painted white and the rest is compared.
TEST(ProgramScreenshotOracleTest, TheWindowAroundTheFirstPageMatchesTheCommittedImage) {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  if (!run || std::strcmp(run, "1") != 0) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{20, 20, 820, 620}, false, false}));
  NoMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  services.LoadDocument(sample);
  auto* binding = dynamic_cast<Documents::DocumentViewBinding*>(services.Frame()->GetActiveViewPorts().tools);
  ASSERT_NE(binding, nullptr);
  const auto controller = services.Documents()->Documents().front();
  auto& first = dynamic_cast<Core::Page&>(*controller->GetDocument()->GetPage(0));
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return first.IsRendered(); }, std::chrono::milliseconds(20000)));
  View::DocumentView& view = binding->GetView();
  view.Paint();
  KeloTest::PageImage shown;
  ASSERT_TRUE(KeloTest::WaitUntil(
      [&] {
        KeloTest::PageImage now = KeloTest::GrabFromScreen(view.GetWindow());
        const bool same = now.width > 0 && KeloTest::MaxChannelDifference(now, shown) == 0;
        shown = std::move(now);
        return same;
      },
      std::chrono::milliseconds(5000)));
  SessionTest::BlankPages(shown, view);
  KeloTest::ExpectMatchesReference(
      shown, std::filesystem::path(KELO_SOURCE_DIR) / "main/app/tests/data/document_view_page_1.png");
  EXPECT_EQ(messages.shown, 0);
  EXPECT_TRUE(services.Frame()->Window().Close());
  application.ExitInstance();
}

}  // namespace
}  // namespace app_screenshot_test
