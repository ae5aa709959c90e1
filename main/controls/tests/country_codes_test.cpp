// A certificate's two-letter country against the name the signature rows show.

#include "main/controls/country_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/text_conversion.h"
#include "main/controls/country_list.h"

namespace country_codes_test {
namespace {

// Each pair is checked in both directions, including names with letters outside ASCII.
TEST(CountryCodesTest, NamesAndCodes) {
  struct Case {
    const wchar_t* name;
    const wchar_t* code;
  };
  const Case cases[] = {
      {L"Aruba", L"AW"},    {L"\u00C5land Islands", L"AX"},    {L"C\u00F4te d'Ivoire", L"CI"},
      {L"Portugal", L"PT"}, {L"United States", L"US"},         {L"United Kingdom", L"GB"},
      {L"Zimbabwe", L"ZW"}, {L"Sao Tome and Principe", L"ST"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Controls::CountryCode(c.name), c.code) << Common::WideToUtf8(c.name);
    EXPECT_EQ(Controls::CountryName(c.code), c.name) << Common::WideToUtf8(c.code);
  }
  // What is neither comes back as it is: a typed country is stored as typed.
  EXPECT_EQ(Controls::CountryCode(L"Atlantis"), L"Atlantis");
  // Codes are matched with their case: "PT" gives Portugal, but "pt" is no code and comes back
  // unchanged, as does an empty text.
  EXPECT_EQ(Controls::CountryName(L"pt"), L"pt");
  EXPECT_EQ(Controls::CountryName(L""), L"");
}

// The codes must be unique, or two names would share one code and the way back from code to name
// could give the wrong one.
TEST(CountryCodesTest, EveryListedNameHasItsOwnCode) {
  std::set<std::wstring> codes;
  for (const std::wstring& name : Controls::CountryList()) {
    const std::wstring code = Controls::CountryCode(name);
    // Stops the test on a wrong length, because the next check reads both letters by index. A name
    // without a code would come back whole and fail here.
    ASSERT_EQ(code.size(), 2u) << Common::WideToUtf8(name);
    EXPECT_TRUE(code[0] >= L'A' && code[0] <= L'Z' && code[1] >= L'A' && code[1] <= L'Z');
    EXPECT_TRUE(codes.insert(code).second) << Common::WideToUtf8(code);
    EXPECT_EQ(Controls::CountryName(code), name);
  }
}

}  // namespace
}  // namespace country_codes_test
