#pragma once
// The conversion service's one object on the session bus: its clients add and withdraw jobs, load
// and save their settings and have the workspace program started. A job past the queue's bound
// answers kQueueFull, every other failure kFailed; a request that names another login session than the caller's, or
// that comes from another user, fails and changes nothing.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bus.h"
#include "services/recaster/work_module.h"

namespace Recaster {

inline constexpr char kBusName[] = "org.kelo.Pdf5.Recaster";
inline constexpr char kObjectPath[] = "/org/kelo/Pdf5/Recaster";
inline constexpr char kInterface[] = "org.kelo.Pdf5.Conversion1";
inline constexpr char kFailed[] = "org.kelo.Pdf5.Error.Failed";
inline constexpr char kQueueFull[] = "org.kelo.Pdf5.Error.QueueFull";

class ConversionInterface {
 public:
  // `onCall` runs after every call, answered or failed (the idle time-out counts from there).
  ConversionInterface(WorkModule& work, std::function<void()> onCall = {});

  // Answers the interface's methods on `bus`; the object must outlive the bus's loop.
  void Export(Platform::Bus& bus);

  // Answers one call as the bus would have it answered; raises Platform::BusError.
  Platform::BusValues Answer(const std::string& member, const Platform::BusCaller& caller,
                             const Platform::BusValues& arguments);

 private:
  using Handler = Platform::BusValues (ConversionInterface::*)(const Platform::BusCaller&, const Platform::BusValues&);
  static const std::vector<std::pair<std::string, Handler>>& Methods();

  Platform::BusValues AddJob(const Platform::BusCaller& caller, const Platform::BusValues& arguments);
  Platform::BusValues DeleteJob(const Platform::BusCaller& caller, const Platform::BusValues& arguments);
  Platform::BusValues LoadClientSettings(const Platform::BusCaller& caller, const Platform::BusValues& arguments);
  Platform::BusValues SaveClientSettings(const Platform::BusCaller& caller, const Platform::BusValues& arguments);
  Platform::BusValues StartMainAppForPreviewer(const Platform::BusCaller& caller, const Platform::BusValues& arguments);
  Platform::BusValues SetAlwaysUseDefaultPrinter(const Platform::BusCaller& caller,
                                                 const Platform::BusValues& arguments);

  WorkModule& work_;
  std::function<void()> onCall_;
};

}  // namespace Recaster
