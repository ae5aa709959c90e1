#pragma once
// The helper service's one object on the session bus (common/buses/aidwarden_bus.h declares it):
// `Switch` takes a previewer request as its archive text and turns each previewer on or off, the
// web browser's first, the file manager's last. One object serves every caller and handles one
// call at a time. A request that cannot be read, that names another login session than the
// caller's, or that comes from another user fails with kFailed before any previewer is touched.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "common/buses/aidwarden_bus.h"
#include "platform/bus.h"
#include "services/aidwarden/i_previewer_switch.h"
#include "services/aidwarden/previewer_environment.h"

namespace Aidwarden {

// Keys of the previewers, in the order they are switched.
enum PreviewerKey : int { FirefoxKey = 0, InternetExplorerKey = 1, OutlookKey = 2 };
using Previewers = std::map<int, std::shared_ptr<IPreviewerSwitch>>;

// The three previewers of a request for `sessionId`.
Previewers MakePreviewers(const PreviewerEnvironment& environment, std::uint32_t sessionId);

class PreviewerSwitcher {
 public:
  using Factory = std::function<Previewers(std::uint32_t sessionId)>;

  // `onCall` runs after every call, answered or failed (the idle time-out counts from there).
  explicit PreviewerSwitcher(Factory factory, std::function<void()> onCall = {});

  // Answers `Switch` on `bus`; the object must outlive the bus's loop.
  void Export(Platform::Bus& bus);

  // Answers one call as the bus would have it answered; raises Platform::BusError.
  Platform::BusValues Switch(const Platform::BusCaller& caller, const Platform::BusValues& arguments);

 private:
  std::recursive_mutex mutex_;
  Factory factory_;
  std::function<void()> onCall_;
};

}  // namespace Aidwarden
