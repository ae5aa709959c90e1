#pragma once
// One connection to the conversion service for one operation: the session bus activates the
// service on the first call to its name. Every failure (no bus, the service cannot be started,
// a refused call) raises Platform::BusError.

#include <memory>
#include <string>

#include "platform/bus.h"

namespace RecasterLib {

inline constexpr char kServiceName[] = "org.kelo.Pdf5.Recaster";
inline constexpr char kServicePath[] = "/org/kelo/Pdf5/Recaster";
inline constexpr char kServiceInterface[] = "org.kelo.Pdf5.Conversion1";

class ServiceConnection {
 public:
  ServiceConnection();
  Platform::BusValues Call(const std::string& member, const Platform::BusValues& arguments);
  // Asks the bus to start the service, when it is not running, and the service to answer.
  void Ping();

 private:
  std::unique_ptr<Platform::Bus> bus_;
};

}  // namespace RecasterLib
