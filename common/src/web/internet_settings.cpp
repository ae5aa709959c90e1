#include "common/web/internet_settings.h"

#include <cstdlib>
#include <regex>

#include "common/text_conversion.h"

namespace InternetSettings {

namespace {

// A decimal port of 1 to 65535, nothing else.
bool ParsePort(const std::wstring& text, std::uint16_t& port) {
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    value = value * 10 + static_cast<unsigned>(c - L'0');
  }
  if (value == 0 || value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

bool IsHostCharacter(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.' ||
         c == L'_';
}

}  // namespace

bool ParseProxyServer(const std::wstring& text, ProxyInfo& info) {
  std::wstring kept = text;
  static const std::wregex httpEntry(L"http=([^;]+)(;?|$)");
  if (std::wsmatch match; std::regex_search(text, match, httpEntry)) kept = match[1].str();

  std::wstring rest = kept;
  std::uint16_t port = 80;
  if (const std::size_t scheme = rest.find(L"://"); scheme != std::wstring::npos) {
    const std::wstring name = rest.substr(0, scheme);
    if (name != L"http" && name != L"https") return false;
    rest = rest.substr(scheme + 3);
    // A path after the authority, and credentials before the host, are not part of the address.
    rest = rest.substr(0, rest.find(L'/'));
    if (const std::size_t at = rest.rfind(L'@'); at != std::wstring::npos) rest = rest.substr(at + 1);
  }
  if (const std::size_t colon = rest.find(L':'); colon != std::wstring::npos) {
    if (!ParsePort(rest.substr(colon + 1), port)) return false;
    rest = rest.substr(0, colon);
  }
  if (rest.empty()) return false;
  for (wchar_t c : rest) {
    if (!IsHostCharacter(c)) return false;
  }
  info.host = rest;
  info.port = port;
  return true;
}

bool GetProxyServer(ProxyInfo& info) {
  for (const char* name : {"http_proxy", "HTTP_PROXY"}) {
    const char* value = std::getenv(name);
    if (!value) continue;
    if (value[0] == '\0') return false;
    return ParseProxyServer(Common::Utf8ToWide(value), info);
  }
  return false;
}

std::optional<Platform::HttpProxy> GetTransferProxy() {
  ProxyInfo info;
  if (!GetProxyServer(info)) return std::nullopt;
  return Platform::HttpProxy{Common::WideToUtf8(info.host), info.port};
}

}  // namespace InternetSettings
