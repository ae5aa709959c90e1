#pragma once
// The conversion service's one object on the session bus (common/buses/recaster_bus.h declares
// it): its clients add and withdraw jobs, load and save their settings and have the workspace
// program started. A job past the queue's bound answers kQueueFull, every other failure kFailed; a
// request that names another login session than the caller's, or that comes from another user,
// fails and changes nothing.

#include <array>
#include <functional>
#include <string>

#include "common/buses/recaster_bus.h"
#include "platform/bus.h"
#include "services/recaster/work_module.h"

namespace Recaster {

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
  // A declared method and the member that answers it.
  struct Row {
    Platform::BusMethod method;
    Handler handler;
  };
  using Rows = std::array<Row, Common::RecasterBus::kMethods.size()>;
  static const Rows& Methods();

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
