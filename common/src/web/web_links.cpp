#include "common/web/web_links.h"

#include <cwctype>
#include <mutex>
#include <optional>

#include "common/product_name.h"
#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "common/web/web_service_settings.h"

namespace WebLinks {

namespace {

std::mutex endpointMutex;
std::optional<std::wstring> endpoint;

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

}  // namespace

std::wstring RedirectEndpoint() {
  std::lock_guard lock(endpointMutex);
  if (!endpoint) endpoint = Common::Utf8ToWide(Common::WebServiceSettings::Read().Endpoint("/redirect"));
  return *endpoint;
}

void SetRedirectEndpoint(std::wstring address) {
  std::lock_guard lock(endpointMutex);
  endpoint = std::move(address);
}

std::wstring LanguageCode(std::uint32_t language) {
  static constexpr const wchar_t* kCodes[] = {L"en", L"fr", L"de", L"es", L"it", L"ja", L"ru", L"pt", L"zh"};
  return language < std::size(kCodes) ? kCodes[language] : L"en";
}

std::wstring AddQueryParameter(const std::wstring& key, const std::wstring& value) {
  std::wstring query = L"&" + key + L"=";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char byte : Common::WideToUtf8(Lower(value))) {
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-' ||
        byte == '.' || byte == '_' || byte == '~') {
      query += static_cast<wchar_t>(byte);
    } else {
      query += L'%';
      query += static_cast<wchar_t>(kHex[byte >> 4]);
      query += static_cast<wchar_t>(kHex[byte & 15]);
    }
  }
  return query;
}

std::wstring GetLink(int kind) {
  static constexpr const wchar_t* kPages[] = {L"support", L"product", L"onlinehelp"};
  if (kind < Support || kind > OnlineHelp) return {};
  // Unreadable settings read as no override.
  std::wstring address =
      Common::Settings::ReadLinkOverride(static_cast<Common::Settings::LinkKind>(kind)).value_or(L"");
  if (address.empty()) address = RedirectEndpoint() + L"/" + kPages[kind - 1] + L"/" + Lower(Common::kProductNameW);
  std::wstring query = AddQueryParameter(L"lang", LanguageCode(Common::Settings::ReadLanguage()));
  if (address.find(L'?') == std::wstring::npos) query[0] = L'?';
  return address + query;
}

std::wstring GetSupportLink() { return GetLink(Support); }
std::wstring GetProductLink() { return GetLink(Product); }
std::wstring GetOnlineHelpLink() { return GetLink(OnlineHelp); }

}  // namespace WebLinks
