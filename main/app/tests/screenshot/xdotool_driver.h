#pragma once
// Drives the program on the virtual X server as a user would, through xdotool: each call ends
// after 15 seconds, and waits poll a condition up to a limit instead of sleeping a fixed time.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/settings/settings_values.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace XdotoolDriver {

using namespace std::chrono_literals;

// Whether scripts/screenshot runs the tests (it sets KELO_SCREENSHOT_RUN=1 and starts Xvfb).
inline bool ScreenshotRun() {
  const char* value = getenv("KELO_SCREENSHOT_RUN");
  return value && std::strcmp(value, "1") == 0;
}

// All that one xdotool call writes, without the last line break.
inline std::string XdoOutput(const std::vector<std::string>& arguments) {
  const auto timeout = Platform::FindProgram("timeout");
  const auto xdotool = Platform::FindProgram("xdotool");
  std::vector<std::string> line{"15", xdotool->string()};
  line.insert(line.end(), arguments.begin(), arguments.end());
  std::string output = Platform::RunProgram(*timeout, line).output;
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// One xdotool call; its first line (a search may list several windows: the first one).
inline std::string Xdo(const std::vector<std::string>& arguments) {
  const std::string output = XdoOutput(arguments);
  return output.substr(0, output.find('\n'));
}

// Polls `condition` until it holds or `limit` has passed; whether it held.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 15s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// The first visible window whose name matches `pattern`, waiting up to 15 seconds.
inline std::string WaitForWindow(const std::string& pattern) {
  return Xdo({"search", "--sync", "--onlyvisible", "--name", pattern});
}

// Gives the X focus to `window` (there is no window manager to do it) and waits until it has it.
inline bool Focus(const std::string& window) {
  Xdo({"windowfocus", window});
  return WaitFor([&] { return Xdo({"getwindowfocus"}) == window; }, 5s);
}

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The window's rectangle on the screen.
inline Rect GeometryOf(const std::string& window) {
  std::istringstream lines(XdoOutput({"getwindowgeometry", "--shell", window}));
  Rect rect;
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (key == "X") rect.x = value;
    if (key == "Y") rect.y = value;
    if (key == "WIDTH") rect.width = value;
    if (key == "HEIGHT") rect.height = value;
  }
  return rect;
}

// The program's main frame once it is visible under a name matching `pattern`, waiting up to 30
// seconds (a start on a busy machine takes a while). The start-up splash has the empty frame's
// name too and may still be up when the frame shows: the frame is the one at least as wide as its
// 650-pixel minimum, which the 506-pixel splash is not.
inline std::string WaitForFrame(const std::string& pattern) {
  std::string frame;
  WaitFor(
      [&] {
        std::istringstream windows(XdoOutput({"search", "--onlyvisible", "--name", pattern}));
        for (std::string window; std::getline(windows, window);) {
          if (GeometryOf(window).width < 650) continue;
          frame = window;
          return true;
        }
        return false;
      },
      30s);
  return frame;
}

// A settings store and data folder of the test's own, and no start-up question or getting-started
// window that would stand in front of the frame.
struct ProgramHome {
  ProgramHome() {
    Common::Settings::WriteShowGpuGraphicsFailMessage(false);
    Common::Settings::WriteShowAssociationDialog(false);
    Common::Settings::WriteShowPresentation(false);
  }
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data{"XDG_DATA_HOME", (scratch / "data").string()};
};

inline KeloTest::PageImage Grab(const Rect& rect) {
  return KeloTest::GrabScreen(rect.x, rect.y, rect.width, rect.height);
}

// Grabs alike within 2 per channel: the server's pictures of one state.
inline bool Alike(const KeloTest::PageImage& a, const KeloTest::PageImage& b) {
  const int difference = KeloTest::MaxChannelDifference(a, b);
  return difference >= 0 && difference <= 2;
}

// The rectangle once it has stopped changing (two grabs 200 ms apart alike).
inline KeloTest::PageImage Settled(const Rect& rect) {
  KeloTest::PageImage last = Grab(rect);
  WaitFor([&] {
    std::this_thread::sleep_for(200ms);
    KeloTest::PageImage now = Grab(rect);
    const bool still = Alike(now, last);
    last = std::move(now);
    return still;
  });
  return last;
}

// Sends SIGTERM to each `timeout` this process started: timeout passes it on to its program and
// kills the program ten seconds later if it is still there.
inline void EndTimedPrograms() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (name) state parent ...: the name may hold blanks, so the fields after it count from ')'.
    const auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == ::getpid() && line.substr(open + 1, close - open - 1) == "timeout")
      ::kill(static_cast<pid_t>(std::atoi(line.c_str())), SIGTERM);
  }
}

// The server's keyboard layout for the life of the object, the US one again after. The program
// reads keys by the layout it has when they come: keep the object until they have been read.
class KeyboardLayout {
 public:
  explicit KeyboardLayout(const std::string& layout) { Set(layout); }
  ~KeyboardLayout() { Set("us"); }
  KeyboardLayout(const KeyboardLayout&) = delete;
  KeyboardLayout& operator=(const KeyboardLayout&) = delete;

 private:
  static void Set(const std::string& layout) {
    if (const auto program = Platform::FindProgram("setxkbmap")) Platform::RunProgram(*program, {"-layout", layout});
  }
};

// The thread that waits for a program Start started. A test that stops before it has ended the
// program (a failed assertion) ends it here and waits for it: a program left behind would hold
// windows on the server, and the instance channel, for the tests after it.
class ProgramThread {
 public:
  explicit ProgramThread(std::thread thread) : thread_(std::move(thread)) {}
  ~ProgramThread() {
    if (!thread_.joinable()) return;
    EndTimedPrograms();
    thread_.join();
  }
  ProgramThread(const ProgramThread&) = delete;
  ProgramThread& operator=(const ProgramThread&) = delete;

  void Join() { thread_.join(); }

 private:
  std::thread thread_;
};

// Starts the program with `arguments` as the desktop would, ended by `timeout`
// after two minutes at the latest; `result` is filled when it has ended.
inline ProgramThread StartProgram(Platform::ProgramResult& result, const std::vector<std::string>& arguments) {
  return ProgramThread(std::thread([&result, arguments] {
    std::vector<std::string> line{"--preserve-status", "-s", "TERM", "-k", "10", "120", KELO_PROGRAM};
    line.insert(line.end(), arguments.begin(), arguments.end());
    result = Platform::RunProgram(*Platform::FindProgram("timeout"), line);
  }));
}

// Starts the program with `arguments` in a new instance, as StartProgram does.
inline ProgramThread Start(Platform::ProgramResult& result, const std::vector<std::string>& arguments) {
  std::vector<std::string> line{"-newInstance"};
  line.insert(line.end(), arguments.begin(), arguments.end());
  return StartProgram(result, line);
}

// The session ends as the desktop would end it; an unchanged document asks nothing.
inline void EndSession(const std::string& frame, ProgramThread& program, const Platform::ProgramResult& result) {
  const std::string pid = Xdo({"getwindowpid", frame});
  if (!pid.empty()) Platform::RunProgram(*Platform::FindProgram("kill"), {"-TERM", pid});
  program.Join();
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
}

}  // namespace XdotoolDriver
