#pragma once
// The HTTP proxy the user configured. On Linux that is the `http_proxy` variable (then
// `HTTP_PROXY`): set and not empty stands for an enabled proxy. Its value is read as a
// per-protocol list ("http=host:port;https=host:port", only the http entry counts), a host and
// port, or an address with a scheme (port 80 when it names none).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http_transfer.h"

namespace InternetSettings {

struct ProxyInfo {
  std::wstring host;
  std::uint16_t port = 0;
};

// True when a proxy is configured and its text parses.
bool GetProxyServer(ProxyInfo& info);
// The proxy of a configured text; false (and `info` unchanged) when it does not parse.
bool ParseProxyServer(const std::wstring& text, ProxyInfo& info);

// The user's proxy for a request to `address`, in the form a transfer takes: for an https address
// `https_proxy` (then `HTTPS_PROXY`) where one is set, else the proxy GetProxyServer finds, with
// the login written in the variable's address; none when neither is set.
std::optional<Platform::HttpProxy> GetTransferProxy(std::string_view address);

}  // namespace InternetSettings
