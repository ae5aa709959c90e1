#pragma once
// The addresses of the program's web pages (support, product page, online help). A per-user
// override in the settings' "Links" key replaces an address; otherwise it goes through the web
// redirect service with the page's name and the product's. Either way the interface language
// follows as the query parameter "lang".

#include <cstdint>
#include <string>

namespace WebLinks {

enum LinkKind : int { Support = 1, Product = 2, OnlineHelp = 3 };

std::wstring GetSupportLink();
std::wstring GetProductLink();
std::wstring GetOnlineHelpLink();
// The address of a kind; empty for a kind that names no page.
std::wstring GetLink(int kind);

// "<host>/redirect" of the web-service settings, read on first use; SetRedirectEndpoint replaces it.
std::wstring RedirectEndpoint();
void SetRedirectEndpoint(std::wstring endpoint);

// "en" to "zh" for the interface languages 0 to 8, "en" for any other.
std::wstring LanguageCode(std::uint32_t language);
// "&key=value" with the value lower-cased and percent-encoded (letters, digits and "-._~" stay).
std::wstring AddQueryParameter(const std::wstring& key, const std::wstring& value);

}  // namespace WebLinks
