// The tray view in a real notification area: trayer, an XEmbed tray host, on the X server of
// scripts/screenshot (Xvfb, xcb). The icon takes its place there and a right click on it opens
// the menu of commands. Elsewhere, or without trayer, it skips and says why.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "panekit/views/tray_view.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/tray_icon.h"

namespace tray_view_screenshot_test {
namespace {

// A program started for the test and ended with it.
class StartedProgram {
 public:
  bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    return process_.Start(program, arguments, std::filesystem::temp_directory_path()) == Platform::Error::Success;
  }
  ~StartedProgram() {
    if (process_.ProcessId() != 0) ::kill(static_cast<pid_t>(process_.ProcessId()), SIGTERM);
  }

 private:
  Platform::ChildProcess process_;
};

TEST(TrayViewScreenshotTest, TheIconSitsInTheTrayAndItsMenuOpens) {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  if (!run || std::strcmp(run, "1") != 0) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  const auto trayer = Platform::FindProgram("trayer");
  if (!trayer) GTEST_SKIP() << "trayer (an XEmbed tray host) is not installed";
  const auto xdotool = Platform::FindProgram("xdotool");
  if (!xdotool) GTEST_SKIP() << "xdotool is not installed";
  StartedProgram host;
  ASSERT_TRUE(host.Start(*trayer, {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120",
                                   "--height", "24", "--SetDockType", "false"}));
  std::shared_ptr<Platform::Ui::TrayIcon> icon = Platform::Ui::MakeTrayIcon();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return icon->Available(); }, std::chrono::seconds(30)))
      << "the toolkit does not see trayer's notification area";
  Panekit::HtmlView::Parameters parameters;
  Panekit::TrayView view(parameters, icon);
  bool opened = false;
  view.AddMenu(L"Open", [&] { opened = true; });
  view.SetTip(L"Kelo PDF 5");
  view.Show();
  // The host places the icon a moment after it took it.
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return icon->Shown() && icon->Place().left > 0; }, std::chrono::seconds(10)));
  const Math::RECT place = icon->Place();
  KeloTest::ScriptedResponder responder;
  responder.Menu(1);
  const auto click = Platform::RunProgram(*xdotool, {"mousemove", std::to_string((place.left + place.right) / 2),
                                                     std::to_string((place.top + place.bottom) / 2), "click", "3"});
  ASSERT_EQ(click.exitStatus, 0) << click.errors;
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return opened; }, std::chrono::milliseconds(30000)));
  EXPECT_EQ(responder.Seen(), std::vector<std::string>{"menu: 1 items"});
  view.Hide();
}

}  // namespace
}  // namespace tray_view_screenshot_test
