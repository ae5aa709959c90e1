#pragma once
// The client of the update web service: its one operation GetVersionInfo, a SOAP 1.1 call
// (document/literal) posted to "<host>/update" through the user's proxy when one is set, each
// network step bounded by two seconds and the whole call by four: the program's automatic check
// runs before its window shows.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/web/web_service_settings.h"
#include "platform/http_transfer.h"

namespace UpdateManager {

inline constexpr std::chrono::milliseconds kServiceTimeout{2000};

// The code (0 for success) and the text of GetVersionInfoResult.
using VersionInfoResult = std::pair<std::int32_t, std::wstring>;
// The failure code: no connection, the time-out, an error status, a fault, or a reply without a
// (non-nil) result.
inline constexpr std::int32_t kCallFailed = -1;

// The request's envelope.
std::string BuildGetVersionInfoEnvelope(int productId, const std::string& namespaceUri);

// The call to the service of the settings, through the user's proxy. `timeout` bounds connecting
// and each stall; the whole call, however slowly the reply comes, takes at most twice it.
VersionInfoResult CallGetVersionInfo(int productId);
VersionInfoResult CallGetVersionInfo(int productId, const Common::WebServiceSettings& service,
                                     const std::optional<Platform::HttpProxy>& proxy,
                                     std::chrono::milliseconds timeout = kServiceTimeout);

}  // namespace UpdateManager
