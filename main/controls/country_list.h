#pragma once
// The countries and regions a digital ID may name, in English, shown and stored as they are: the
// choices of the signature fields' Country/Region row. In the order of their ISO 3166-1 alpha-3
// codes (ABW Aruba first, ZWE Zimbabwe last).

#include <string>
#include <vector>

namespace Controls {

const std::vector<std::wstring>& CountryList();

}  // namespace Controls
