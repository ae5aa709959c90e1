#include "main/webservices/previewers_switcher_proxy.h"

#include <chrono>

#include "common/buses/aidwarden_bus.h"
#include "common/conversion/xml_archive.h"
#include "platform/bus.h"

namespace AidwardenProxyLib {

namespace {

// The service may first have to be started by the bus.
constexpr std::chrono::seconds kCallBound{25};

}  // namespace

bool PreviewersSwitcherProxy::Switch(const Common::Aidwarden::PreviewerSwitcherContext& request) {
  const std::string text = Common::ToXmlArchive(request);
  try {
    // One connection per call, as each call owns one service object.
    const auto bus = Platform::Bus::ConnectSession();
    bus->Call(Common::AidwardenBus::kService, Common::AidwardenBus::kSwitch, {text}, kCallBound);
  } catch (const Platform::BusError&) {
    return false;
  }
  return true;
}

}  // namespace AidwardenProxyLib
