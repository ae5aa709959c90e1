// The getting-started window as real processes on the virtual X server: the program started with
// "ShowPresentation" on starts one welcomer beside itself; a second start of the welcomer hands
// its request to the first, whose window comes to the front (the X focus: there is no window
// manager for an active window), and ends; ending the program ends the welcomer. With the
// setting off the program starts none. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/process/process_list.h"
#include "common/settings/settings_values.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "platform/child_process.h"
#include "testing/scoped_env.h"

namespace welcomer_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;

const std::filesystem::path kWelcomer = std::filesystem::path(KELO_PROGRAM).parent_path() / "welcomer";

// Welcomer processes that run with this test's runtime folder (another test's do not count).
int Welcomers() {
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  const std::string mark = std::string("XDG_RUNTIME_DIR=") + (runtime ? runtime : "") + '\0';
  int count = 0;
  Common::ProcessList processes;
  for (const auto& entry : processes.Entries()) {
    if (entry.exeName != L"welcomer") continue;
    std::ifstream environment("/proc/" + std::to_string(entry.processId) + "/environ", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(environment)), std::istreambuf_iterator<char>());
    if (all.find(mark) != std::string::npos) ++count;
  }
  return count;
}

struct ShortRuntimeFolder {
  ShortRuntimeFolder() {
    std::string pattern = "/tmp/kelo-wrun-XXXXXX";
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ShortRuntimeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

class WelcomerXvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
    for (const char* tool : {"xdotool", "timeout", "kill"})
      if (!Platform::FindProgram(tool)) GTEST_SKIP() << tool << " is not installed";
    if (!std::filesystem::exists(kWelcomer)) GTEST_SKIP() << "no welcomer beside " << KELO_PROGRAM;
  }

  ProgramHome home_;
  ShortRuntimeFolder runtime_;
  KeloTest::ScopedEnv runtimeEnv_{"XDG_RUNTIME_DIR", runtime_.path.string()};
};

TEST_F(WelcomerXvfbTest, OneWindowComesToTheFrontAndEndsWithTheProgram) {
  Common::Settings::WriteShowPresentation(true);
  Platform::ProgramResult program;
  ProgramThread running = StartProgram(program, {});
  const std::string frame = WaitForFrame("^Kelo PDF 5$");
  ASSERT_FALSE(frame.empty()) << program.errors;
  const std::string welcome = WaitForWindow("^Kelo PDF Getting Started$");
  EXPECT_FALSE(welcome.empty());
  EXPECT_TRUE(WaitFor([] { return Welcomers() == 1; }));

  // The frame has the focus; a second start of the welcomer hands over and ends.
  if (!welcome.empty()) {
    EXPECT_TRUE(Focus(frame));
    const auto second = Platform::RunProgram(*Platform::FindProgram("timeout"), {"30", kWelcomer.string()});
    EXPECT_EQ(second.exitStatus, 0) << second.errors;
    EXPECT_EQ(Welcomers(), 1);
    EXPECT_TRUE(WaitFor([&] { return Xdo({"getwindowfocus"}) == welcome; })) << Xdo({"getwindowfocus"});
    EXPECT_EQ(XdoOutput({"search", "--onlyvisible", "--name", "^Kelo PDF Getting Started$"}), welcome);
  }

  EndSession(frame, running, program);
  EXPECT_TRUE(WaitFor([] { return Welcomers() == 0; }));
}

TEST_F(WelcomerXvfbTest, SettingOffStartsNone) {
  Common::Settings::WriteShowPresentation(false);
  Platform::ProgramResult program;
  ProgramThread running = StartProgram(program, {});
  const std::string frame = WaitForFrame("^Kelo PDF 5$");
  ASSERT_FALSE(frame.empty()) << program.errors;
  // The frame shows after the start-up ran its getting-started step.
  EXPECT_EQ(Welcomers(), 0);
  EndSession(frame, running, program);
}

}  // namespace
}  // namespace welcomer_xvfb_test
