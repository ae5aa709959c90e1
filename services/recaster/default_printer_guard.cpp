#include "services/recaster/default_printer_guard.h"

#include "platform/print_server.h"

namespace Recaster {

namespace {

// Setting may be undone by another writer of the same file; a bound keeps the caller from
// spinning on a name that never sticks.
constexpr int kSetTries = 5;

}  // namespace

std::optional<std::string> ReadDefaultPrinter() { return Platform::PrintServer::DefaultPrinter(); }

bool SetDefaultPrinterChecked(const std::string& name) {
  for (int attempt = 0; attempt < kSetTries; ++attempt) {
    // Its own result is not looked at: the read-back tells.
    Platform::PrintServer::SetDefaultPrinter(name);
    const auto readBack = ReadDefaultPrinter();
    if (!readBack) return false;
    if (*readBack == name) return true;
  }
  return false;
}

DefaultPrinterGuard::DefaultPrinterGuard(std::uint32_t session, const std::string& printer)
    : session_(session), earlier_(ReadDefaultPrinter()) {
  if (earlier_) SetDefaultPrinterChecked(printer);
}

DefaultPrinterGuard::~DefaultPrinterGuard() {
  if (earlier_) SetDefaultPrinterChecked(*earlier_);
}

}  // namespace Recaster
