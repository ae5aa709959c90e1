#include "previewers/core/helper_proxy.h"

#include <chrono>

#include "common/buses/recaster_bus.h"
#include "platform/bus.h"

namespace RecasterLib {

namespace {
// Long enough for the bus to start the service on a loaded machine.
constexpr std::chrono::seconds kCallBound{30};
}  // namespace

bool HelperProxy::StartMainApp(const std::vector<std::string>& arguments, std::uint32_t sessionId) {
  try {
    auto bus = Platform::Bus::ConnectSession();
    Platform::BusValues values(arguments.begin(), arguments.end());
    values.emplace_back(static_cast<std::int64_t>(sessionId));
    bus->Call(Common::RecasterBus::kService, Common::RecasterBus::kStartMainAppForPreviewer, values, kCallBound);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace RecasterLib
