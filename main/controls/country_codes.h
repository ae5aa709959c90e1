#pragma once
// A certificate names its country by its two-letter ISO 3166-1 code, the Country/Region row by
// its name in CountryList. Each turns into the other; a text that is neither a listed name nor a
// listed code comes back as it is.

#include <string>

namespace Controls {

// "Portugal" gives "PT".
std::wstring CountryCode(const std::wstring& name);
// "PT" gives "Portugal".
std::wstring CountryName(const std::wstring& code);

}  // namespace Controls
