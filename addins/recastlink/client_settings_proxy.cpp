#include "addins/recastlink/client_settings_proxy.h"

#include <string>

#include "addins/recastlink/service_connection.h"
#include "common/conversion/archive_error.h"
#include "common/conversion/xml_archive.h"

namespace RecasterLib {

bool ClientSettingsProxy::Load(Common::Conversion::ClientSettings& settings) {
  try {
    ServiceConnection service;
    const auto answer = service.Call(Common::RecasterBus::kLoadClientSettings, {Common::ToXmlArchive(settings)});
    if (answer.size() != 1 || !std::holds_alternative<std::string>(answer[0])) return false;
    // The reader leaves the record untouched when the answer cannot be read.
    Common::FromXmlArchive(std::get<std::string>(answer[0]), settings);
    return true;
  } catch (const Platform::BusError&) {
    return false;
  } catch (const Common::Conversion::ArchiveError&) {
    return false;
  }
}

bool ClientSettingsProxy::Save(const Common::Conversion::ClientSettings& settings) {
  try {
    const std::string text = Common::ToXmlArchive(settings);
    ServiceConnection service;
    service.Call(Common::RecasterBus::kSaveClientSettings, {text});
    return true;
  } catch (const Platform::BusError&) {
    return false;
  } catch (const Common::Conversion::ArchiveError&) {
    return false;
  }
}

}  // namespace RecasterLib
