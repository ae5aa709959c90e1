// The program as a separate process on the virtual X server, driven by xdotool as a user would:
// start empty, Ctrl+O with a sample's path, three wheel notches, Ctrl+wheel, Page Down twice,
// Ctrl+Shift+S with a scratch path; the copy must read like the source. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/settings/settings_values.h"
#include "platform/child_process.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

namespace xvfb_session_test {
namespace {

using namespace std::chrono_literals;

bool Enabled(const char* name) {
  const char* value = getenv(name);
  return value && std::strcmp(value, "1") == 0;
}

// One xdotool call; its output without the last line break.
std::string Xdo(const std::vector<std::string>& arguments) {
  const auto timeout = Platform::FindProgram("timeout");
  const auto xdotool = Platform::FindProgram("xdotool");
  std::vector<std::string> line{"15", xdotool->string()};
  line.insert(line.end(), arguments.begin(), arguments.end());
  std::string output = Platform::RunProgram(*timeout, line).output;
  while (!output.empty() && output.back() == '\n') output.pop_back();
  // A search may list several windows: the first one.
  return output.substr(0, output.find('\n'));
}

// The first visible window whose name matches `pattern`, waiting up to 15 seconds.
std::string WaitForWindow(const std::string& pattern) {
  return Xdo({"search", "--sync", "--onlyvisible", "--name", pattern});
}

// Gives the X focus to `window` (there is no window manager to do it) and lets it settle.
void Focus(const std::string& window) {
  Xdo({"windowfocus", window});
  std::this_thread::sleep_for(300ms);
}

TEST(XvfbSessionOracleTest, ADrivenSessionOpensScrollsZoomsTurnsPagesAndSavesACopy) {
  if (!Enabled("KELO_SCREENSHOT_RUN")) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteShowAssociationDialog(false);
  const auto target = scratch / "driven copy.pdf";

  Platform::ProgramResult result;
  std::thread program([&] {
    result = Platform::RunProgram(*Platform::FindProgram("timeout"),
                                  {"--preserve-status", "-s", "TERM", "-k", "10", "120", KELO_PROGRAM, "-newInstance"});
  });
  const std::string frame = WaitForWindow("^Kelo PDF 5$");
  ASSERT_FALSE(frame.empty());
  std::this_thread::sleep_for(1s);
  Focus(frame);
  Xdo({"mousemove", "--window", frame, "300", "300", "click", "1"});
  Xdo({"key", "ctrl+o"});
  const std::string open = WaitForWindow("Kelo PDF 5 - Open");
  EXPECT_FALSE(open.empty());
  Focus(open);
  Xdo({"type", "--delay", "5", sample.string()});
  Xdo({"key", "Return"});
  std::this_thread::sleep_for(3s);

  Focus(frame);
  Xdo({"mousemove", "--window", frame, "500", "400"});
  for (int notch = 0; notch < 3; ++notch) Xdo({"click", "5"});
  Xdo({"keydown", "ctrl", "click", "4", "keyup", "ctrl"});
  Xdo({"key", "Next", "Next"});
  std::this_thread::sleep_for(500ms);
  Xdo({"key", "ctrl+shift+s"});
  const std::string saveAs = WaitForWindow("^Save As$");
  EXPECT_FALSE(saveAs.empty());
  Focus(saveAs);
  std::this_thread::sleep_for(500ms);
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "--delay", "5", target.string()});
  Xdo({"key", "Return"});
  for (int wait = 0; wait < 100 && !std::filesystem::exists(target); ++wait) std::this_thread::sleep_for(100ms);
  // The progress dialog closes once the copy is in place.
  std::this_thread::sleep_for(1s);

  // The session ends as the desktop would end it; the unchanged document asks nothing.
  const std::string pid = Xdo({"getwindowpid", frame});
  if (!pid.empty()) Platform::RunProgram(*Platform::FindProgram("kill"), {"-TERM", pid});
  program.join();
  EXPECT_EQ(result.exitStatus, 0) << result.errors;

  ASSERT_TRUE(std::filesystem::exists(target));
  EXPECT_TRUE(KeloTest::QpdfCheck(target));
  const auto info = KeloTest::RunTool("pdfinfo", {target.string()});
  EXPECT_NE(info.output.find("Pages:           17\n"), std::string::npos) << info.output;
  const auto copyText = KeloTest::RunTool("pdftotext", {target.string(), "-"});
  const auto sourceText = KeloTest::RunTool("pdftotext", {sample.string(), "-"});
  EXPECT_TRUE(copyText.Succeeded() && copyText.output == sourceText.output);
}

}  // namespace
}  // namespace xvfb_session_test
