/*
 * Translates between country names and two-letter codes by position: entry i of the code table
 * belongs to entry i of CountryList. Both directions search from the front and give back their
 * input when nothing matches, so the two sequences must be changed together and kept in the same
 * order.
 */
#include "main/controls/country_codes.h"

#include <array>
#include <cstddef>

#include "main/controls/country_list.h"

namespace Controls {

namespace {

// The ISO 3166-1 alpha-2 code of each entry of CountryList, in its order.
constexpr std::array<const char*, 244> kCodes = {
    "AW", "AF", "AO", "AI", "AX", "AL", "AD", "AN", "AE", "AR", "AM", "AS", "AQ", "TF", "AG", "AU", "AT", "AZ", "BI",
    "BE", "BJ", "BF", "BD", "BG", "BH", "BS", "BA", "BY", "BZ", "BM", "BO", "BR", "BB", "BN", "BT", "BV", "BW", "CF",
    "CA", "CC", "CH", "CL", "CN", "CI", "CM", "CD", "CG", "CK", "CO", "KM", "CV", "CR", "CU", "CX", "KY", "CY", "CZ",
    "DE", "DJ", "DM", "DK", "DO", "DZ", "EC", "EG", "ER", "EH", "ES", "EE", "ET", "FI", "FJ", "FK", "FR", "FO", "FM",
    "GA", "GB", "GE", "GG", "GH", "GI", "GN", "GP", "GM", "GW", "GQ", "GR", "GD", "GL", "GT", "GF", "GU", "GY", "HK",
    "HM", "HN", "HR", "HT", "HU", "ID", "IM", "IN", "IO", "IE", "IR", "IQ", "IS", "IL", "IT", "JM", "JE", "JO", "JP",
    "KZ", "KE", "KG", "KH", "KI", "KN", "KR", "KW", "LA", "LB", "LR", "LY", "LC", "LI", "LK", "LS", "LT", "LU", "LV",
    "MO", "MA", "MC", "MD", "MG", "MV", "MX", "MH", "MK", "ML", "MT", "MM", "ME", "MN", "MP", "MZ", "MR", "MS", "MQ",
    "MU", "MW", "MY", "YT", "NA", "NC", "NE", "NF", "NG", "NI", "NU", "NL", "NO", "NP", "NR", "NZ", "OM", "PK", "PA",
    "PN", "PE", "PH", "PW", "PG", "PL", "PR", "KP", "PT", "PY", "PS", "PF", "QA", "RE", "RO", "RU", "RW", "SA", "SD",
    "SN", "SG", "GS", "SH", "SJ", "SB", "SL", "SV", "SM", "SO", "PM", "RS", "ST", "SR", "SK", "SI", "SE", "SZ", "SC",
    "SY", "TC", "TD", "TG", "TH", "TJ", "TK", "TM", "TL", "TO", "TT", "TN", "TR", "TV", "TW", "TZ", "UG", "UA", "UM",
    "UY", "US", "UZ", "VA", "VC", "VE", "VG", "VI", "VN", "VU", "WF", "WS", "YE", "ZA", "ZM", "ZW",
};

}  // namespace

// The comparison is exact, including case. The first name of the list gives "AW", the first code.
std::wstring CountryCode(const std::wstring& name) {
  const auto& names = CountryList();
  // Stops at the shorter of the two sequences, so a difference in length cannot read past either
  // end.
  for (std::size_t i = 0; i < names.size() && i < kCodes.size(); ++i)
    if (names[i] == name) return std::wstring(kCodes[i], kCodes[i] + 2);
  // A text that is not in the list, an empty one included if it is no entry, comes back unchanged.
  return name;
}

// The reverse search; codes are in capitals, so "aw" is not found and is returned as it is.
std::wstring CountryName(const std::wstring& code) {
  const auto& names = CountryList();
  for (std::size_t i = 0; i < names.size() && i < kCodes.size(); ++i)
    if (code == std::wstring(kCodes[i], kCodes[i] + 2)) return names[i];
  return code;
}

}  // namespace Controls
