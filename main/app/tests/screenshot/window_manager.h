#pragma once
// A reparenting window manager on the virtual X server for the life of the object: openbox with
// its default configuration frames, places and focuses the windows as a desktop does, so that
// what a test checks is what a user under a window manager meets. Without openbox, Running() is
// false and the test skips.

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "main/app/tests/screenshot/xdotool_driver.h"
#include "platform/child_process.h"

namespace XdotoolDriver {

class WindowManager {
 public:
  WindowManager() {
    openbox_ = Platform::FindProgram("openbox");
    const auto timeout = Platform::FindProgram("timeout");
    if (!openbox_ || !timeout) return;
    if (Managed()) {
      running_ = true;  // one is there already
      return;
    }
    // timeout ends it should the test never reach the end that asks it to leave.
    thread_ = std::thread([this, timeout = *timeout] {
      result_ = Platform::RunProgram(timeout, {"-s", "TERM", "-k", "5", "600", openbox_->string(), "--sm-disable"});
    });
    running_ = WaitFor([] { return Managed(); }, std::chrono::seconds(15));
  }
  ~WindowManager() {
    if (!thread_.joinable()) return;
    Platform::RunProgram(*openbox_, {"--exit"});
    thread_.join();
    // The next test finds the server as it was: the manager may leave its root-window properties
    // behind, and a program that finds them would ask a manager that is gone to raise and focus
    // its windows.
    if (const auto xprop = Platform::FindProgram("xprop"))
      for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST",
                               "_NET_CLIENT_LIST_STACKING", "_NET_NUMBER_OF_DESKTOPS", "_NET_CURRENT_DESKTOP",
                               "_NET_DESKTOP_NAMES", "_NET_WORKAREA", "_NET_DESKTOP_VIEWPORT", "_NET_DESKTOP_GEOMETRY",
                               "_NET_SHOWING_DESKTOP", "_OB_THEME", "_OB_VERSION", "_OB_CONFIG_FILE"})
        Platform::RunProgram(*xprop, {"-root", "-remove", name});
    WaitFor([] { return !Managed(); }, std::chrono::seconds(5));
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Running() const { return running_; }

 private:
  // A manager that keeps the desktops' count on the root window has taken the screen.
  static bool Managed() {
    const auto xdotool = Platform::FindProgram("xdotool");
    return xdotool && Platform::RunProgram(*xdotool, {"get_num_desktops"}).exitStatus == 0;
  }

  std::optional<std::filesystem::path> openbox_;
  std::thread thread_;
  Platform::ProgramResult result_;
  bool running_ = false;
};

}  // namespace XdotoolDriver
