#include "source_inventory.h"

#include "device_capabilities.h"
#include "sane_calls.h"
#include "scanner_description.h"

namespace Twain {
namespace {

// The names of the devices SANE lists, copied: the list lives only until SANE's next call.
std::vector<std::string> DeviceNames(const TwainContext& context) {
  std::vector<std::string> names;
  if (!context.dsmOpen || context.dsOpen) return names;
  const SANE_Device** devices = nullptr;
  if (Sane().getDevices(&devices) != SANE_STATUS_GOOD || !devices) return names;
  for (const SANE_Device** d = devices; *d; ++d)
    if ((*d)->name) names.emplace_back((*d)->name);
  return names;
}

void Choose(TwainContext& context, const std::string& name, int position) {
  context.sourceIdentity.id = position + 1;
  context.sourceIdentity.productName = name;
}

}  // namespace

std::vector<ScannerInfo> ListScanners(TwainContext& context) {
  std::vector<ScannerInfo> scanners;
  for (const std::string& name : DeviceNames(context)) {
    SANE_Handle handle = nullptr;
    if (Sane().open(name.c_str(), &handle) != SANE_STATUS_GOOD || !handle) continue;
    {
      const SaneDevice device(handle);
      scanners.push_back(DescribeScanner(name, [&](int capability) { return ReadCapability(device, capability); }));
    }
    Sane().close(handle);
  }
  return scanners;
}

bool SelectSourceByName(TwainContext& context, const std::string& name) {
  const std::vector<std::string> names = DeviceNames(context);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      Choose(context, name, static_cast<int>(i));
      return true;
    }
  }
  return false;
}

bool SelectSourceByPosition(TwainContext& context, int position) {
  const std::vector<std::string> names = DeviceNames(context);
  if (position < 0 || static_cast<std::size_t>(position) >= names.size()) return false;
  Choose(context, names[static_cast<std::size_t>(position)], position);
  return true;
}

}  // namespace Twain
