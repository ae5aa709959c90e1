// The server engine: one per user on the session bus, started by the bus on the first call to
// its name. It ends 1 s after its last call, job and mail hand-over. With a display it also runs
// the GUI thread that the save dialog needs, for as long as the engine runs (a closed dialog ends
// nothing); without one, a job that asks for the dialog is saved in the default folder under a
// name not yet taken. SIGTERM or SIGINT ends it at once: the
// open dialogs close, and the jobs not yet converting keep their files for the next start.

#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "common/buses/servitor_bus.h"
#include "common/product_name.h"
#include "platform/bus.h"
#include "platform/module_path.h"
#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"
#include "services/servitor/servitor_impl.h"
#include "services/servitor/servitor_interface.h"
#include "services/servitor/servitor_module.h"

namespace {

constexpr std::chrono::milliseconds kLinger{1000};

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(
      Common::JoinText("The server engine of ", Common::kProductName, ": printed PostScript becomes PDF files").text,
      "kelo-pdf-5-servitor");
  app.set_version_flag("--version", KELO_VERSION);
  CLI11_PARSE(app, argc, argv);

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    const auto programFolder = Platform::ProgramFolder();
    if (!programFolder) throw std::runtime_error("the engine's own folder is unknown");
    std::optional<Platform::Ui::Application> gui;
    Platform::Ui::ApplicationOptions options;
    options.quitWithLastWindow = false;
    if (HasDisplay()) gui.emplace(argc, argv, options);

    std::unique_ptr<Platform::Bus> bus = Platform::Bus::ConnectSession();
    Servitor::ServitorImpl engine(*programFolder, std::make_unique<Servitor::SystemTrayIcon>());
    Servitor::ServitorModule module(kLinger, [&] { bus->Stop(); });
    Servitor::ServitorInterface servitor(engine, module, Servitor::ServitorInterface::UserSpoolFolder());
    servitor.Export(*bus);

    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      engine.RequestStop();
      bus->Stop();
    });
    struct JoinStopper {
      std::thread& thread;
      ~JoinStopper() {
        pthread_kill(thread.native_handle(), SIGTERM);
        thread.join();
      }
    } joinStopper{stopper};

    bus->OwnName(Common::ServitorBus::kService.busName);
    if (gui) {
      std::exception_ptr failure;
      std::thread loop([&] {
        try {
          bus->Run();
        } catch (...) {
          failure = std::current_exception();
        }
        // Running jobs may still need the dialog: the GUI loop ends once they have.
        engine.JoinJobs();
        Platform::Ui::GuiThread::Post([] { Platform::Ui::Application::Quit(); });
      });
      Platform::Ui::Application::Run();
      loop.join();
      if (failure) std::rethrow_exception(failure);
    } else {
      bus->Run();
    }
    engine.JoinJobs();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "kelo-pdf-5-servitor: %s\n", failure.what());
    return 1;
  }
  return 0;
}
