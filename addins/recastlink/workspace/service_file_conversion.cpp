// The workspace program converts the files it cannot read itself (Office documents, web pages,
// anything else a program can print) through the conversion service. Linked into the program
// only, it installs that route as the program loads.
//
// The route needs the virtual printer's queue and a service the bus can start, and neither is
// there on every machine; so that such files still open, the office suite then converts the file
// directly, as it also does when the service's route ends without a PDF (the suite opens more
// kinds than the print route knows how to print).

#include <filesystem>
#include <string>

#include "addins/recastlink/conversion_proxy.h"
#include "addins/recastlink/office_suite_manager.h"
#include "addins/recastlink/service_connection.h"
#include "main/convert/import/convert_other_file_to_pdf.h"
#include "main/convert/import/office_suite_conversion.h"
#include "platform/bus.h"
#include "platform/print_server.h"
#include "platform/wide_path.h"

namespace RecasterLib {

namespace {

bool ServiceRouteReady() {
  if (!Platform::PrintServer::HasQueue(kVirtualPrinterQueue)) return false;
  try {
    ServiceConnection service;
    service.Ping();
    return true;
  } catch (const Platform::BusError&) {
    return false;
  }
}

bool ConvertThroughService(const Common::Conversion::ConversionSettings& settings, const std::filesystem::path& file,
                           bool wait) {
  if (ServiceRouteReady()) {
    // The client may change its copy (a Word document names its printer itself).
    Common::Conversion::ConversionSettings job = settings;
    if (ConversionProxy::Instance().ConvertFile(job, Platform::FromPath(file), wait)) return true;
  }
  return Converter::Import::ConvertWithOfficeSuite(settings, file);
}

const bool installed = [] {
  Converter::Import::SetServiceFileConversion(ConvertThroughService);
  return true;
}();

}  // namespace

}  // namespace RecasterLib
