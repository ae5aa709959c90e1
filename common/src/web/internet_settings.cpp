#include "common/web/internet_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <regex>
#include <string_view>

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

// "%40" and the like as the byte they stand for; a malformed escape stays as written.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The first set, non-empty variable of the names; none when the first set one is empty.
std::optional<std::string> ProxyVariable(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (!value) continue;
    if (value[0] == '\0') return std::nullopt;
    return std::string(value);
  }
  return std::nullopt;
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

std::optional<Platform::HttpProxy> GetTransferProxy(std::string_view address) {
  const bool secure = address.size() >= 8 && std::equal(address.begin(), address.begin() + 8, "https://",
                                                        [](char a, char b) { return std::tolower(a) == b; });
  std::optional<std::string> text;
  if (secure) text = ProxyVariable({"https_proxy", "HTTPS_PROXY"});
  if (!text) text = ProxyVariable({"http_proxy", "HTTP_PROXY"});
  if (!text) return std::nullopt;
  ProxyInfo info;
  if (!ParseProxyServer(Common::Utf8ToWide(*text), info)) return std::nullopt;
  Platform::HttpProxy proxy{Common::WideToUtf8(info.host), info.port, {}, {}};
  // A login written before the host ("http://user:secret@host:3128") goes to the proxy, not away.
  if (const std::size_t scheme = text->find("://"); scheme != std::string::npos) {
    const std::string authority = text->substr(scheme + 3, text->find('/', scheme + 3) - (scheme + 3));
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) {
      const std::string login = authority.substr(0, at);
      const std::size_t colon = login.find(':');
      proxy.user = PercentDecoded(login.substr(0, colon));
      if (colon != std::string::npos) proxy.password = PercentDecoded(login.substr(colon + 1));
    }
  }
  return proxy;
}

}  // namespace InternetSettings
