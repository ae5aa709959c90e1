// Localised texts with their placeholders filled: surplus arguments are ignored and every failure
// gives an empty text instead of an exception.

#include "common/localization/localized_format.h"

#include <gtest/gtest.h>

namespace localized_format_test {
namespace {

TEST(LocalizedFormatTest, PlaceholdersAreFilledAndFailuresGiveAnEmptyText) {
  const struct {
    const wchar_t* text;
    std::vector<std::wstring> arguments;
    const wchar_t* expected;
  } cases[] = {
      {L"No placeholder here", {L"Word"}, L"No placeholder here"},
      {L"Only text will be editable in the %1% file.", {L"Word"}, L"Only text will be editable in the Word file."},
      {L"%1% %2%", {L"one"}, L""},
      {L"%1% %2%", {L"one", L"two"}, L"one two"},
      {L"%2% before %1%", {L"one", L"two"}, L"two before one"},
      {L"Only %1%", {L"one", L"two"}, L"Only one"},
      {L"Broken %1", {L"one"}, L""},
      {L"Ends with %", {L"one"}, L""},
      {L"", {L"one"}, L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Common::FormatLocalizedText(c.text, c.arguments), c.expected) << c.text;
  }
}

TEST(LocalizedFormatTest, AKeyWithoutTextGivesAnEmptyText) {
  EXPECT_EQ(Common::LocalizedFormat(L"IDS_NO_SUCH_KEY_ANYWHERE", L"x"), L"");
  EXPECT_EQ(Common::LocalizedFormat2(L"IDS_NO_SUCH_KEY_ANYWHERE", L"x", L"y"), L"");
}

}  // namespace
}  // namespace localized_format_test
