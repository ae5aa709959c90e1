// The country names the signature fields offer: all of them, in the order of their codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "main/controls/country_list.h"

namespace country_list_test {
namespace {

TEST(CountryListTest, NamesInTheOrderOfTheirCodes) {
  const auto& names = Controls::CountryList();
  ASSERT_EQ(names.size(), 244u);
  struct Place {
    std::size_t number;  // from 1
    const wchar_t* name;
  };
  const Place places[] = {
      {1, L"Aruba"},          {5, L"\u00C5land Islands"},      {44, L"C\u00F4te d'Ivoire"}, {180, L"Portugal"},
      {185, L"R\u00E9union"}, {203, L"Sao Tome and Principe"}, {230, L"United States"},     {244, L"Zimbabwe"},
  };
  for (const Place& place : places) EXPECT_EQ(names[place.number - 1], place.name) << place.number;
  // Each name once, none with spaces around it: the name is stored as the ID's country.
  for (const std::wstring& name : names) {
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << ::testing::PrintToString(name);
    EXPECT_FALSE(name.empty() || name.front() == L' ' || name.back() == L' ');
  }
}

}  // namespace
}  // namespace country_list_test
