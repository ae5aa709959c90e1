// The getting-started command's process handling with the real welcomer beside the program,
// offscreen: the first call starts one window, the next one brings that window forward instead of
// starting another, and the program's end ends it; without a program file nothing is started.

#include "main/commands/program/welcome_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/process/process_list.h"
#include "main/command/actions/frame_accessors.h"
#include "platform/child_process.h"
#include "platform/local_channel.h"
#include "platform/process_handle.h"
#include "platform/wide_path.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace welcome_window_test {
namespace {

using namespace std::chrono_literals;

// Welcomer processes of this test: those that run with its runtime folder.
int WelcomersOf(const std::filesystem::path& runtime) {
  int count = 0;
  const std::string mark = "XDG_RUNTIME_DIR=" + runtime.string();
  Common::ProcessList processes;
  for (const auto& entry : processes.Entries()) {
    if (entry.exeName != L"welcomer") continue;
    std::ifstream environment("/proc/" + std::to_string(entry.processId) + "/environ", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(environment)), std::istreambuf_iterator<char>());
    // A zombie has no environment left: it no longer runs.
    if (all.find(mark + '\0') != std::string::npos) ++count;
  }
  return count;
}

bool PollFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 30s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// Short: a socket's path has room for 107 bytes.
struct ShortFolder {
  ShortFolder() {
    std::string pattern = "/tmp/kelo-ww-XXXXXX";
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ShortFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path path;
};

class WelcomeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(Commands::WelcomeWindow::ProgramIn(Platform::ToPath(Command::GetModuleDirectory()))))
      GTEST_SKIP() << "no welcomer beside the test program";
  }
  KeloTest::TempStoreHome home_;
  ShortFolder runtime_;
  KeloTest::ScopedEnv runtimeEnv_{"XDG_RUNTIME_DIR", runtime_.Path().string()};
  KeloTest::ScopedEnv platform_{"QT_QPA_PLATFORM", "offscreen"};
};

TEST_F(WelcomeWindowTest, StartsOneWindowBringsItForwardAgainAndEndsIt) {
  Commands::WelcomeWindow window;
  window.Show(Platform::ToPath(Command::GetModuleDirectory()));
  ASSERT_TRUE(PollFor([] { return Platform::LocalChannel::Answers("welcomer"); }));
  EXPECT_EQ(WelcomersOf(runtime_.Path()), 1);
  EXPECT_TRUE(window.BringToTop());
  window.Show(Platform::ToPath(Command::GetModuleDirectory()));
  EXPECT_EQ(WelcomersOf(runtime_.Path()), 1);
  window.Close();
  EXPECT_TRUE(PollFor([&] { return WelcomersOf(runtime_.Path()) == 0; })) << WelcomersOf(runtime_.Path());
}

TEST_F(WelcomeWindowTest, AWindowStillStartingWhenTheProgramEndsIsEndedToo) {
  Commands::WelcomeWindow window;
  window.Show(Platform::ToPath(Command::GetModuleDirectory()));
  // At once, before the new window can answer on its channel.
  window.Close();
  // The signal is sent, not awaited: the window goes once the system has ended it, however busy
  // the machine is; one left running would still be there at the bound.
  EXPECT_TRUE(PollFor([&] { return WelcomersOf(runtime_.Path()) == 0; })) << "a welcomer outlived the program";
}

TEST_F(WelcomeWindowTest, EndsOnlyTheWindowOfItsOwnChannel) {
  // A window of another session (its own runtime folder), of the same program.
  ShortFolder otherRuntime;
  Platform::ChildProcess other;
  {
    KeloTest::ScopedEnv elsewhere{"XDG_RUNTIME_DIR", otherRuntime.Path().string()};
    ASSERT_EQ(other.Start(Commands::WelcomeWindow::ProgramIn(Platform::ToPath(Command::GetModuleDirectory())), {},
                          Platform::ToPath(Command::GetModuleDirectory())),
              Platform::Error::Success);
    ASSERT_TRUE(PollFor([] { return Platform::LocalChannel::Answers("welcomer"); }));
  }
  Commands::WelcomeWindow window;
  window.Show(Platform::ToPath(Command::GetModuleDirectory()));
  ASSERT_TRUE(PollFor([] { return Platform::LocalChannel::Answers("welcomer"); }));
  EXPECT_EQ(WelcomersOf(runtime_.Path()), 1);
  window.Close();
  EXPECT_TRUE(PollFor([&] { return WelcomersOf(runtime_.Path()) == 0; }));
  EXPECT_EQ(WelcomersOf(otherRuntime.Path()), 1);
  Platform::ErrorCode error = 0;
  if (auto handle = Platform::ProcessHandle::Open(other.ProcessId(), error)) handle->RequestEnd();
  EXPECT_TRUE(PollFor([&] { return WelcomersOf(otherRuntime.Path()) == 0; }));
}

TEST_F(WelcomeWindowTest, AWelcomerElsewhereIsNotOurs) {
  // The same program under the same name, started from another folder, answering on this
  // session's channel: it is not the window beside this program.
  KeloTest::ScratchFolder elsewhere{"kelo-otherwelcomer-"};
  const std::filesystem::path ours =
      Commands::WelcomeWindow::ProgramIn(Platform::ToPath(Command::GetModuleDirectory()));
  const std::filesystem::path copy = Commands::WelcomeWindow::ProgramIn(elsewhere.Path());
  std::filesystem::copy_file(ours, copy);
  Platform::ChildProcess other;
  ASSERT_EQ(other.Start(copy, {}, elsewhere.Path()), Platform::Error::Success);
  ASSERT_TRUE(PollFor([] { return Platform::LocalChannel::Answers("welcomer"); }));
  Commands::WelcomeWindow window;
  EXPECT_FALSE(window.BringToTop());
  Platform::ErrorCode error = 0;
  if (auto handle = Platform::ProcessHandle::Open(other.ProcessId(), error)) handle->RequestEnd();
  EXPECT_TRUE(PollFor([&] { return WelcomersOf(runtime_.Path()) == 0; }));
}

TEST_F(WelcomeWindowTest, WithoutTheProgramNothingStartsAndNothingFails) {
  KeloTest::ScratchFolder empty{"kelo-noprogram-"};
  Commands::WelcomeWindow window;
  EXPECT_FALSE(window.BringToTop());
  window.Show(empty.Path());
  window.Show({});
  EXPECT_EQ(WelcomersOf(runtime_.Path()), 0);
  // Nothing shown, nothing to end.
  window.Close();
}

}  // namespace
}  // namespace welcome_window_test
