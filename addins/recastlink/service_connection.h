#pragma once
// One connection to the conversion service for one operation: the session bus activates the
// service on the first call to its name. The methods are those of common/buses/recaster_bus.h.
// Every failure (no bus, the service cannot be started, a refused call) raises Platform::BusError.

#include <memory>
#include <string>

#include "common/buses/recaster_bus.h"
#include "platform/bus.h"

namespace RecasterLib {

class ServiceConnection {
 public:
  ServiceConnection();
  Platform::BusValues Call(const Platform::BusMethod& member, const Platform::BusValues& arguments);
  // Asks the bus to start the service, when it is not running, and the service to answer.
  void Ping();

 private:
  std::unique_ptr<Platform::Bus> bus_;
};

}  // namespace RecasterLib
