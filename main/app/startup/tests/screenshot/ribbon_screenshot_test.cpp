// The ribbon of the program's frame on the virtual X server: its top 160 pixels with a document
// open look as committed (KELO_SCREENSHOT_UPDATE=1 rewrites the picture), and xdotool's clicks on
// its Next Page and Fit Width buttons turn the page and fit its width. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/settings/settings_values.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/command_ids.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/main_frame.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

namespace ribbon_screenshot_test {
namespace {

using Host = Platform::Ui::RibbonHost;
using InProcessProgram::ClickControl;
using InProcessProgram::FindControl;
using InProcessProgram::NoMessages;

// The frame's top rows as the X server shows them, once two grabs agree.
KeloTest::PageImage TopRows(const Platform::Ui::Window& frame, int rows) {
  KeloTest::PageImage last;
  KeloTest::WaitUntil([&] {
    KeloTest::PageImage now = KeloTest::GrabFromScreen(frame);
    if (now.height > rows) {
      // Pixels lie row after row from the top, so shortening the vector drops the bottom rows: a
      // frame 1270 pixels wide cut to 160 rows keeps 203200 pixels. The height must be changed
      // with it.
      now.pixels.resize(static_cast<std::size_t>(now.width) * static_cast<std::size_t>(rows));
      now.height = rows;
    }
    // Compared before the move below, which empties the new grab.
    const bool still = KeloTest::MaxChannelDifference(now, last) == 0;
    last = std::move(now);
    return still;
  });
  // The result of the wait is not checked: if no two grabs agree in time, the latest one is
  // returned and the comparison with the picture decides.
  return last;
}

// The program runs inside the test's own process, so the ribbon and the view can be asked for
// their state directly while the clicks come from outside through the X server.
TEST(RibbonScreenshotOracleTest, TheRibbonLooksAsCommittedAndItsButtonsTurnThePageAndFitItsWidth) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  // These settings are written before the program starts, so that it comes up with them; the fixed
  // window position gives the frame the width the committed picture needs.
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{0, 0, 1270, 900}, false, false}));
  // Each object is handed to the next, so this order also makes the application go first and the
  // messages last at the end of the test.
  NoMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  // Must succeed before going on, because the frame is dereferenced right after.
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  Frame::MainFrame& frame = *services.Frame();
  services.LoadDocument(sample);
  KeloTest::ProcessEvents();
  // Taken only after the document is loaded, since it belongs to the active view. The cast gives
  // null for another type, which the assertion catches.
  auto* binding = dynamic_cast<Documents::DocumentViewBinding*>(frame.GetActiveViewPorts().tools);
  ASSERT_NE(binding, nullptr);
  auto* ribbon = dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
  ASSERT_NE(ribbon, nullptr);

  // Compared before the clicks, which change the page number shown in the ribbon.
  KeloTest::ExpectMatchesReference(TopRows(frame.Window(), 160),
                                   std::filesystem::path(KELO_SOURCE_DIR) / "main/app/tests/data/ribbon_top.png");

  const int view = ribbon->Children(Host::kTabs).front();
  // The search goes down one level at a time, from tab to group to control, each result being the
  // parent for the next.
  const int navigation = FindControl(*ribbon, view, CommandId::kNavigationGroup);
  const int pageField = FindControl(*ribbon, navigation, CommandId::kPageNumberField);
  // Starting from page 1 is what makes page 2 below proof that the click turned the page.
  ASSERT_EQ(binding->GetCentralPage(), 1);
  EXPECT_EQ(ribbon->GetText(pageField), L"1");
  ClickControl(*ribbon, FindControl(*ribbon, navigation, CommandId::kGoToNextPage));
  // The click travels through the X server, so its effect is waited for; the view's page and the
  // ribbon's field are checked separately.
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return binding->GetCentralPage() == 2; }, std::chrono::seconds(10)));
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return ribbon->GetText(pageField) == L"2"; }));

  ClickControl(*ribbon,
               FindControl(*ribbon, FindControl(*ribbon, view, CommandId::kFittingGroup), CommandId::kFitWidth));
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return binding->GetFitting() == 2; }, std::chrono::seconds(10)));
  EXPECT_EQ(messages.shown, 0);
  EXPECT_TRUE(frame.Window().Close());
  application.ExitInstance();
}

// The Options tab with the default fitting's list open: the list lies over the frame, so the
// screen is grabbed rather than the frame alone.
TEST(RibbonScreenshotOracleTest, TheOptionsTabsPageViewListLooksAsCommitted) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{0, 0, 1270, 900}, false, false}));
  NoMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  Frame::MainFrame& frame = *services.Frame();
  KeloTest::ProcessEvents();
  auto* ribbon = dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
  ASSERT_NE(ribbon, nullptr);
  // The index counts from zero and is the same one used for the tab's children below, so both
  // lines must change together.
  ribbon->SelectTab(7);
  const int options = FindControl(*ribbon, ribbon->Children(Host::kTabs)[7], CommandId::kViewOptionsGroup);
  const int fitting = FindControl(*ribbon, options, CommandId::kPageViewSelector);
  ASSERT_NE(fitting, 0);
  KeloTest::ProcessEvents();

  // The list opens from the arrow at the combo's right end.
  const Math::RECT rect = ribbon->ControlRect(fitting);
  // An empty rectangle would leave no arrow to click.
  ASSERT_LT(rect.left, rect.right);
  // Six pixels in from the right edge at half height: a control at left 100, top 40, right 260,
  // bottom 62 is clicked at (254, 51), then moved to screen coordinates for xdotool.
  const Math::IntegerPoint arrow =
      Platform::Ui::ClientToScreen(*ribbon, {rect.right - 6, (rect.top + rect.bottom) / 2});
  const Math::IntegerPoint origin = Platform::Ui::ClientToScreen(frame.Window(), {0, 0});
  const auto grab = [&] { return KeloTest::GrabScreen(origin.x, origin.y, 1000, 240); };
  // The picture before the click. Without it, two equal grabs taken before the list appears would
  // pass for an open list.
  const KeloTest::PageImage closed = grab();
  XdotoolDriver::Xdo({"mousemove", std::to_string(arrow.x), std::to_string(arrow.y), "click", "1"});
  // Open once the screen has changed and two grabs agree.
  KeloTest::PageImage last;
  const bool settled = KeloTest::WaitUntil(
      [&] {
        KeloTest::PageImage now = grab();
        const bool still =
            KeloTest::MaxChannelDifference(now, closed) != 0 && KeloTest::MaxChannelDifference(now, last) == 0;
        // Kept on each round, also when the grab still equals the closed state, so the next round
        // has its predecessor to compare with.
        last = std::move(now);
        return still;
      },
      std::chrono::seconds(10));
  // Stops here if the list never opened or never came to rest, so an unsettled grab is not
  // compared with the committed picture.
  ASSERT_TRUE(settled);
  KeloTest::ExpectMatchesReference(
      last, std::filesystem::path(KELO_SOURCE_DIR) / "main/app/tests/data/ribbon_options_page_view_list.png");
  // Closes the list before the frame under it is closed.
  XdotoolDriver::Xdo({"key", "Escape"});
  EXPECT_EQ(messages.shown, 0);
  EXPECT_TRUE(frame.Window().Close());
  application.ExitInstance();
}

}  // namespace
}  // namespace ribbon_screenshot_test
