// The dividers written after each page of plain text, and how a typed text picks one.

#include "main/convert/text/page_divider.h"

#include <gtest/gtest.h>

namespace page_divider_test {
namespace {

using namespace Converter::TxtConverter;

TEST(PageDividerTest, TheTenDividersInListOrderAndWhatTheyWrite) {
  const struct {
    std::wstring name;
    // For page 12 of 40 with a longest line of 37, and for a page without text.
    std::wstring text, emptyPage;
  } expected[] = {
      {L"Line break", L"\r\n", L"\r\n"},
      {L"Double line break", L"\r\n\r\n", L"\r\n\r\n"},
      {std::wstring(20, L'/'), std::wstring(37, L'/') + L"\r\n", std::wstring(100, L'/') + L"\r\n"},
      {std::wstring(20, L'-'), std::wstring(37, L'-') + L"\r\n", std::wstring(100, L'-') + L"\r\n"},
      {L"1, 2, 3...", L"12\r\n", L"12\r\n"},
      {L"-1-, -2-, -3-", L"-12-\r\n", L"-12-\r\n"},
      {L"1 of n", L"12 of 40\r\n", L"12 of 40\r\n"},
      {L"1/n", L"12/40\r\n", L"12/40\r\n"},
      {L"Page 1", L"Page 12\r\n", L"Page 12\r\n"},
      {L"Page 1 of n", L"Page 12 of 40\r\n", L"Page 12 of 40\r\n"},
  };
  const auto list = CreatePageDividers();
  // Stops here on a different count: the loop runs to the list's size and would read past a
  // shorter table.
  ASSERT_EQ(list.size(), std::size(expected));
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i]->name, expected[i].name);
    // The longest line, 37, sets the length of the slash and dash rules only; their names keep 20
    // characters whatever the page holds. A length of 0, as for a page without text, gives rules
    // of 100 characters.
    EXPECT_EQ(list[i]->GetText(12, 40, 37), expected[i].text);
    EXPECT_EQ(list[i]->GetText(12, 40, 0), expected[i].emptyPage);
  }
}

TEST(PageDividerTest, ATypedTextPicksABuiltInDividerOnlyWhenItMatchesExactly) {
  const auto list = CreatePageDividers();
  // The entry of the list itself is expected back; index 8 is the ninth name in the table of the
  // test above.
  EXPECT_EQ(FindOrCreateDivider(list, L"Page 1"), list[8]);
  const auto lower = FindOrCreateDivider(list, L"page 1");
  EXPECT_EQ(lower->name, L"page 1");
  // A typed text is written as it stands: on page 3 its 1 remains a 1, where the built-in divider
  // would write 3.
  EXPECT_EQ(lower->GetText(3, 10, 5), L"page 1\r\n");
  EXPECT_EQ(FindOrCreateDivider(list, L"")->GetText(3, 10, 5), L"\r\n");
  EXPECT_EQ(EmptyDivider().GetText(3, 10, 5), L"");
}

}  // namespace
}  // namespace page_divider_test
