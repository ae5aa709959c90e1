// The conversion service: one per user on the session bus, started by the bus on the first call
// to its name. Under systemd it runs until it is stopped; started by the bus itself it ends 1 s
// after its last call. SIGTERM stops the worker, then the loop.

#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "common/win_ex.h"
#include "platform/bus.h"
#include "platform/module_path.h"
#include "services/recaster/bus_server_engine.h"
#include "services/recaster/conversion_interface.h"
#include "services/recaster/idle_timer.h"
#include "services/recaster/work_module.h"

namespace {

constexpr std::chrono::milliseconds kIdleTime{1000};

// systemd gives every unit it starts an invocation id; the bus's own activation does not.
bool UnderSystemd() {
  const char* id = std::getenv("INVOCATION_ID");
  return id != nullptr && *id != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("The conversion service of Kelo PDF 5", "kelo-pdf-5-recaster");
  bool replace = false;
  app.add_flag("--replace", replace, "Take the bus name over from a running instance");
  app.set_version_flag("--version", KELO_VERSION);
  CLI11_PARSE(app, argc, argv);

  // SIGTERM is taken by a thread of its own, never in the middle of another thread's work.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    const auto executable = Platform::ExecutablePath();
    if (!executable) throw std::runtime_error("the service's own folder is unknown");
    Recaster::WorkModule work(executable->parent_path());
    Recaster::BusServerEngine engine;
    try {
      work.OpenPrinter(engine);
    } catch (const Common::WinEx&) {
      // The settings and the previewers' calls still work without the virtual printer.
      std::fprintf(stderr, "kelo-pdf-5-recaster: the virtual printer %s is not installed; no print jobs are taken\n",
                   Recaster::kPrinterName);
    }
    std::unique_ptr<Platform::Bus> bus = Platform::Bus::ConnectSession();

    std::optional<Recaster::IdleTimer> idle;
    if (!UnderSystemd()) idle.emplace(kIdleTime, [&] { bus->Stop(); });
    Recaster::ConversionInterface conversion(work, [&] {
      if (idle) idle->Touch();
    });
    conversion.Export(*bus);
    // A newer instance that replaces this one takes its name; this one then ends.
    bus->Match("org.freedesktop.DBus", "NameLost", [&](const Platform::BusValues& arguments) {
      if (!arguments.empty() && arguments[0] == Platform::BusValue(std::string(Recaster::kBusName))) bus->Stop();
    });
    work.StartWorker();

    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      work.StopWorker();
      bus->Stop();
    });
    struct JoinStopper {
      std::thread& thread;
      ~JoinStopper() {
        // Wakes the stopper when the loop ended for another reason; a signal already taken
        // leaves it ending on its own.
        pthread_kill(thread.native_handle(), SIGTERM);
        thread.join();
      }
    } joinStopper{stopper};

    bus->OwnName(Recaster::kBusName,
                 replace ? Platform::Bus::NameOwnership::ReplaceExisting : Platform::Bus::NameOwnership::Replaceable);
    bus->Run();
    work.StopWorker();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "kelo-pdf-5-recaster: %s\n", failure.what());
    return 1;
  }
  return 0;
}
