#include "services/recaster/bus_server_engine.h"

#include "common/buses/servitor_bus.h"
#include "common/conversion/xml_archive.h"
#include "platform/bus.h"

namespace Recaster {

void BusServerEngine::PsToPdf(const Common::Conversion::ConversionContext& job, const std::filesystem::path& psFile) {
  // A connection of its own: the print-job handler calls from its worker thread.
  const auto bus = Platform::Bus::ConnectSession();
  bus->Call(Common::ServitorBus::kService, Common::ServitorBus::kPsToPdf, {Common::ToXmlArchive(job), psFile.string()},
            kCallTimeout);
}

}  // namespace Recaster
