#pragma once
// The getting-started window, which is the program "welcomer" beside this one (known by that
// absolute path, not by its name): started when it does not run, asked to come to the front over
// its channel when it does, and ended (SIGTERM) when
// this program ends after having shown it: the process that answers on the channel, else the one
// this program started, no other. It never reports how the other program fares: one that fails to
// start or dies is no concern of this one. GUI thread.

#include <cstdint>
#include <filesystem>

namespace Commands {

class WelcomeWindow {
 public:
  static WelcomeWindow& Instance();

  // The program file in `folder`; empty for an empty folder.
  static std::filesystem::path ProgramIn(const std::filesystem::path& folder);
  // Brings the running window to the front, or starts the program from `folder` (nothing with an
  // empty folder).
  void Show(const std::filesystem::path& folder);
  // Asks a running window to come to the front; whether one did.
  bool BringToTop();
  // Ends the running window when this program showed it: the process its channel names, or the
  // one started here when none answers yet (a window still starting).
  void Close();

 private:
  bool shown_ = false;
  std::uint32_t startedId_ = 0;
};

}  // namespace Commands
