#include "previewers/core/helper_proxy.h"

#include <chrono>

#include "platform/bus.h"

namespace RecasterLib {

namespace {
constexpr char kServiceName[] = "org.kelo.Pdf5.Recaster";
constexpr char kServicePath[] = "/org/kelo/Pdf5/Recaster";
constexpr char kServiceInterface[] = "org.kelo.Pdf5.Conversion1";
// Long enough for the bus to start the service on a loaded machine.
constexpr std::chrono::seconds kCallBound{30};
}  // namespace

bool HelperProxy::StartMainApp(const std::vector<std::string>& arguments, std::uint32_t sessionId) {
  try {
    auto bus = Platform::Bus::ConnectSession();
    Platform::BusValues values(arguments.begin(), arguments.end());
    values.emplace_back(static_cast<std::int64_t>(sessionId));
    bus->Call(kServiceName, kServicePath, kServiceInterface, "StartMainAppForPreviewer", values, kCallBound);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace RecasterLib
