// The conversion service: one per user on the session bus, started with the user's session (by
// the user manager, or by the session's autostart entry where none runs) or by the bus on the
// first call to its name. Started by the bus itself it ends 1 s after its last call once no job
// waits for its print; otherwise it runs until it is stopped, watching the virtual printer. SIGTERM
// stops the worker, then the loop.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "common/buses/recaster_bus.h"
#include "common/product_name.h"
#include "common/win_ex.h"
#include "platform/bus.h"
#include "platform/module_path.h"
#include "services/common/idle_timer.h"
#include "services/common/service_loop.h"
#include "services/recaster/bus_server_engine.h"
#include "services/recaster/conversion_interface.h"
#include "services/recaster/missing_queue.h"
#include "services/recaster/work_module.h"

namespace {

constexpr std::chrono::milliseconds kIdleTime{1000};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(Common::JoinText("The conversion service of ", Common::kProductName).text, "kelo-pdf-5-recaster");
  bool replace = false;
  app.add_flag("--replace", replace, "Take the bus name over from a running instance");
  app.set_version_flag("--version", KELO_VERSION);
  CLI11_PARSE(app, argc, argv);

  Services::ServiceLoop loop;

  try {
    const auto programFolder = Platform::ProgramFolder();
    if (!programFolder) throw std::runtime_error("the service's own folder is unknown");
    Recaster::WorkModule work(*programFolder);
    Recaster::BusServerEngine engine;
    const auto openPrinter = [&] {
      try {
        work.OpenPrinter(engine);
        return true;
      } catch (const Common::WinEx&) {
        return false;
      }
    };
    if (!openPrinter()) {
      // The installation could not make the queue: made now where this user may, else the user
      // learns once how it is added. The settings and the previewers' calls work without it.
      const Recaster::MissingQueue missing(*programFolder);
      if (!missing.TryToMake() || !openPrinter()) {
        std::fprintf(stderr, "kelo-pdf-5-recaster: the virtual printer %s is not installed; no print jobs are taken\n",
                     Recaster::kPrinterName);
        missing.TellOnce();
      }
    }
    std::unique_ptr<Platform::Bus> bus = Platform::Bus::ConnectSession();

    std::optional<Services::IdleTimer> idle;
    if (Services::StartedByTheBus()) {
      idle.emplace(
          kIdleTime, [&] { bus->StopReleasingNames(); }, [&] { return work.HasPendingWork(); });
    }
    Recaster::ConversionInterface conversion(work, [&] {
      if (idle) idle->Touch();
    });
    conversion.Export(*bus);
    work.StartWorker();
    loop.Run(*bus, Common::RecasterBus::kService.busName, replace, [&] { work.StopWorker(); });
    work.StopWorker();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "kelo-pdf-5-recaster: %s\n", failure.what());
    return 1;
  }
  return 0;
}
