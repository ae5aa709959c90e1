#pragma once
// The engine on the session bus (common/buses/servitor_bus.h declares it): PsToPdf(context,
// psFile) starts a job and answers at once, its outcome told by the job's events; ShowInfo(message)
// shows a message to the user. Only the user's own processes are served, and only PostScript files
// in the user's spool folder are taken, since the job deletes them.

#include <filesystem>
#include <functional>
#include <string>

#include "common/buses/servitor_bus.h"
#include "platform/bus.h"
#include "services/servitor/servitor_impl.h"
#include "services/servitor/servitor_module.h"

namespace Servitor {

class ServitorInterface {
 public:
  // `spoolFolder` is the user's folder that the virtual printer's backend writes into.
  ServitorInterface(ServitorImpl& engine, ServitorModule& module, std::filesystem::path spoolFolder);

  void Export(Platform::Bus& bus);

  // The calls as the bus hands them over; each raises Platform::BusError to refuse.
  Platform::BusValues PsToPdf(const Platform::BusCaller& caller, const Platform::BusValues& arguments);
  Platform::BusValues ShowInfo(const Platform::BusCaller& caller, const Platform::BusValues& arguments);

  // The user's spool folder: $KELO_PDF_SPOOL (absolute) or the configured spool root, then
  // "kelo-pdf-5" and the user's name.
  static std::filesystem::path UserSpoolFolder();

 private:
  bool InSpoolFolder(const std::filesystem::path& file) const;

  ServitorImpl& engine_;
  ServitorModule& module_;
  const std::filesystem::path spoolFolder_;
};

}  // namespace Servitor
