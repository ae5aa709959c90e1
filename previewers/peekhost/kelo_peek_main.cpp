// kelo-peek: a document shown by the workspace program inside another program's window, as a
// preview pane shows it.
//   kelo-peek FILE [--start=direct|service] [--program-attaches]
// --start=direct (the default) starts kelo-pdf-5 from kelo-peek's folder; --start=service asks the
// conversion service on the session bus to start it. --program-attaches has the program put its
// window into kelo-peek's itself. Both run on X11 (Xwayland under Wayland). Errors are one line on
// standard error, "kelo-peek: FILE: what went wrong"; the exit status is 0 once the window is
// closed, 1 on failure, 2 for a bad command line and 4 without an X11 display.

#include <stdlib.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/timer_service.h"
#include "platform/ui/application.h"
#include "platform/ui/native_window_id.h"
#include "previewers/peekhost/peek_host.h"

namespace {

constexpr int kFailure = 1, kUsage = 2, kNoDisplay = 4;
constexpr char kProgram[] = "kelo-peek";
constexpr int kCloseTimer = 0x4B51;

std::atomic<bool> closeRequested{false};

void RequestClose(int) { closeRequested = true; }

int Fail(const std::string& subject, const std::string& what, int status = kFailure) {
  std::fprintf(stderr, "%s: %s%s%s\n", kProgram, subject.c_str(), subject.empty() ? "" : ": ", what.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Shows a document in a window of its own through the workspace program", kProgram};
  std::string file;
  std::string start = "direct";
  bool programAttaches = false;
  app.add_option("file", file, "The document")->required();
  app.add_option("--start", start, "Who starts the workspace program")->check(CLI::IsMember({"direct", "service"}));
  app.add_flag("--program-attaches", programAttaches, "The program puts its window into ours itself");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    return Fail({}, error.what(), kUsage);
  }
  const char* display = getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0')
    return Fail(file, "embedding needs an X11 display (Xwayland)", kNoDisplay);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return Fail(file, "no such file");
  // Windows of two processes meet only through the X server: both draw through it, also under
  // Wayland. The program started from here inherits it.
  setenv("QT_QPA_PLATFORM", "xcb", 1);

  std::signal(SIGTERM, RequestClose);
  std::signal(SIGINT, RequestClose);
  Platform::Ui::Application gui(argc, argv);
  if (!Platform::Ui::NativeWindowId::OnX11())
    return Fail(file, "embedding needs an X11 display (Xwayland)", kNoDisplay);
  Peekhost::PeekHost host(
      std::filesystem::path(file), start == "service" ? Peekhost::StartMode::Service : Peekhost::StartMode::Direct,
      programAttaches ? Previewer::ClientManager::Road::ProgramAttaches : Previewer::ClientManager::Road::HostAttaches);
  host.Open();
  if (auto timers = Platform::TimerService::Current()) {
    timers->Set(kCloseTimer, 50, [&host](int) {
      if (closeRequested) host.Close();
    });
  }
  return Platform::Ui::Application::Run();
}
