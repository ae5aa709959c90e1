#include "services/recaster/default_printer_guard.h"

#include <cups/cups.h>

#include <cstring>

namespace Recaster {

namespace {

// Setting may be undone by another writer of the same file; a bound keeps the caller from
// spinning on a name that never sticks.
constexpr int kSetTries = 5;

}  // namespace

std::optional<std::string> ReadDefaultPrinter() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return std::nullopt;
  std::string found;
  for (int i = 0; i < count; ++i) {
    if (dests[i].is_default) {
      found = dests[i].name;
      if (dests[i].instance != nullptr) found += std::string("/") + dests[i].instance;
      break;
    }
  }
  cupsFreeDests(count, dests);
  return found;
}

bool SetDefaultPrinterChecked(const std::string& name) {
  for (int attempt = 0; attempt < kSetTries; ++attempt) {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const std::string queue = name.substr(0, name.find('/'));
    const std::string instance = name.find('/') == std::string::npos ? "" : name.substr(name.find('/') + 1);
    bool listed = name.empty();
    for (int i = 0; i < count; ++i) {
      dests[i].is_default = !name.empty() && queue == dests[i].name &&
                            instance == (dests[i].instance != nullptr ? dests[i].instance : "");
      listed = listed || dests[i].is_default;
    }
    // A name the list lacks would only clear the user's default.
    if (listed) cupsSetDests2(CUPS_HTTP_DEFAULT, count, dests);
    cupsFreeDests(count, dests);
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
