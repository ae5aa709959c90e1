#include "addins/recastlink/conversion_proxy.h"

#include <memory>

#include "addins/recastlink/document_kind.h"
#include "addins/recastlink/office_suite_manager.h"
#include "addins/recastlink/run_conversion.h"
#include "addins/recastlink/service_connection.h"
#include "addins/recastlink/unknown_format_manager.h"
#include "common/conversion/conversion_context.h"
#include "platform/wide_path.h"

namespace RecasterLib {

bool ConversionProxy::Convert(Common::Conversion::ConversionSettings& settings,
                              const Common::Conversion::PrintFunction& print, bool waitForResult, bool synchronous) {
  const Common::Conversion::ConversionContext job(settings);
  return RunConversion(job, print, waitForResult, synchronous, waitLimit_);
}

bool ConversionProxy::ConvertFile(Common::Conversion::ConversionSettings& settings, const std::wstring& path,
                                  bool waitForResult) {
  const DocumentKind kind = GetDocumentKind(path);
  std::shared_ptr<OfficeManager> manager;
  if (kind == DocumentKind::Other) {
    manager = std::make_shared<UnknownFormatManager>();
    // Its print carries the file's name, so that no other print is taken for this job.
    settings.PrintTitle = Platform::FromPath(Platform::ToPath(path).filename());
  } else {
    if (kind == DocumentKind::Word) settings.DisableSetDefaultPrinter = true;
    manager = std::make_shared<OfficeSuiteManager>();
  }
  // The manager goes with the callback once Convert has returned, and closes what it opened.
  return Convert(
      settings, [manager, file = path] { return manager->PrintDocument(file); }, waitForResult, true);
}

void ConversionProxy::SetAlwaysUseDefaultPrinter(bool alwaysUseDefaultPrinter, std::int32_t session) {
  try {
    ServiceConnection service;
    service.Call(Common::RecasterBus::kSetAlwaysUseDefaultPrinter,
                 {alwaysUseDefaultPrinter, static_cast<std::int64_t>(session)});
  } catch (const Platform::BusError&) {}
}

}  // namespace RecasterLib
