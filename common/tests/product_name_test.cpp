#include "common/product_name.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/joined_text.h"
#include "common/settings/settings_keys.h"

namespace product_name_test {
namespace {

// The joined texts stand where literals stood: registry keys, captions and folders that other
// versions and the users' settings already hold, so each must keep the old characters exactly.
static_assert(Common::kProductCaptionPrefixW.View() == L"Kelo PDF 5 - ");
static_assert(Common::kProductFilesFolder.View() == "Kelo PDF 5 Files");
static_assert(sizeof Common::Settings::Keys::SettingsPath == sizeof L"Software\\Kelo PDF 5\\Settings");

TEST(ProductNameTest, NamesAndKeysKeepTheirText) {
  const struct {
    std::wstring_view joined;
    std::wstring_view expected;
  } cases[] = {
      {Common::kProductNameW, L"Kelo PDF 5"},
      {Common::kProductCaptionPrefixW.View(), L"Kelo PDF 5 - "},
      {Common::Settings::Keys::ProfilePath, L"Software\\Kelo PDF 5"},
      {Common::Settings::Keys::SettingsPath, L"Software\\Kelo PDF 5\\Settings"},
      {Common::Settings::Keys::WindowPositionSection, L"HKCU\\Software\\Kelo PDF 5\\Settings"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.joined, c.expected);
  EXPECT_EQ(std::string_view(Common::kProductName), "Kelo PDF 5");
  EXPECT_EQ(std::string_view(Common::kProductFilesFolder.text), "Kelo PDF 5 Files");
}

TEST(JoinTextTest, PartsJoinWithOneTerminatingZero) {
  constexpr auto empty = Common::JoinText("");
  constexpr auto emptyParts = Common::JoinText("", "a", "");
  constexpr auto one = Common::JoinText(L"x");
  constexpr auto nested = Common::JoinText(Common::JoinText("a\\", "b").text, "\\c");
  constexpr auto zeroInside = Common::JoinText("a", "\0", "b");
  static_assert(sizeof empty.text == 1 && empty.text[0] == '\0');
  static_assert(emptyParts.View() == "a" && sizeof emptyParts.text == 2);
  static_assert(one.View() == L"x");
  static_assert(nested.View() == "a\\b\\c" && nested.text[5] == '\0');
  // A part's own zero before its end is a character of the part, as in a literal.
  static_assert(zeroInside.View() == std::string_view("a\0b", 3));
  EXPECT_EQ(std::string(nested.text), "a\\b\\c");
}

}  // namespace
}  // namespace product_name_test
