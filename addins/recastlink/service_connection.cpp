#include "addins/recastlink/service_connection.h"

#include <chrono>

namespace RecasterLib {

namespace {
// Long enough for the bus to start the service on a loaded machine.
constexpr std::chrono::seconds kCallBound{30};
}  // namespace

ServiceConnection::ServiceConnection() : bus_(Platform::Bus::ConnectSession()) {}

Platform::BusValues ServiceConnection::Call(const Platform::BusMethod& member, const Platform::BusValues& arguments) {
  return bus_->Call(Common::RecasterBus::kService, member, arguments, kCallBound);
}

void ServiceConnection::Ping() {
  // Every connection on the bus answers the standard peer interface.
  bus_->Call(Common::RecasterBus::kService.busName, Common::RecasterBus::kService.objectPath,
             "org.freedesktop.DBus.Peer", "Ping", {}, kCallBound);
}

}  // namespace RecasterLib
