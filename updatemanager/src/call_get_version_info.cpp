#include "updatemanager/call_get_version_info.h"

#include "common/text_conversion.h"
#include "common/web/internet_settings.h"
#include "common/web/soap_message.h"

namespace UpdateManager {

std::string BuildGetVersionInfoEnvelope(int productId, const std::string& namespaceUri) {
  std::string children;
  Common::Soap::AppendElement(children, "productID", std::to_string(productId));
  return Common::Soap::BuildEnvelope("GetVersionInfo", namespaceUri, children);
}

VersionInfoResult CallGetVersionInfo(int productId) {
  const Common::WebServiceSettings service = Common::WebServiceSettings::Read();
  return CallGetVersionInfo(productId, service, InternetSettings::GetTransferProxy(service.Endpoint("/update")));
}

VersionInfoResult CallGetVersionInfo(int productId, const Common::WebServiceSettings& service,
                                     const std::optional<Platform::HttpProxy>& proxy,
                                     std::chrono::milliseconds timeout) {
  VersionInfoResult result{kCallFailed, {}};
  Platform::HttpOptions options;
  options.timeout = timeout;
  options.deadline = 2 * timeout;
  options.proxy = proxy;
  std::string reply;
  if (Common::Soap::Post(service.Endpoint("/update"), service.namespaceUri, "GetVersionInfo",
                         BuildGetVersionInfoEnvelope(productId, service.namespaceUri), {"Accept: text/xml"}, options,
                         reply) != Platform::HttpResult::Ok)
    return result;
  // A missing or nil result is no answer, not an empty one.
  const std::optional<std::string> text =
      Common::Soap::ReadResult(reply, "GetVersionInfoResponse", "GetVersionInfoResult");
  if (!text) return result;
  result = {0, Common::Utf8ToWide(*text)};
  return result;
}

}  // namespace UpdateManager
