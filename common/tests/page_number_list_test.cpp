/*
 * Checks the parser that turns one-based page text into zero-based numbers, and the helpers that
 * build and judge such lists. Text with an error anywhere yields an empty list, so callers can't
 * tell it from blank text.
 */
#include "common/page_number_list.h"

#include <gtest/gtest.h>

namespace page_number_list_test {
namespace {

using Common::NumberList;

// Order and duplicates are kept as written. An open range runs to the maximum: with 10, "8-" gives
// 7, 8, 9. A number above the maximum is refused, not clamped, and a bad later token discards the
// good ones before it, as in "1,0".
TEST(ParseNumberListTest, TextsAgainstMaxTen) {
  struct Case {
    const wchar_t* text;
    NumberList expected;
  };
  const Case cases[] = {
      {L"1-3, 5, 8-", {0, 1, 2, 4, 7, 8, 9}},
      {L"1-3,2-4", {0, 1, 2, 1, 2, 3}},
      {L"3,3", {2, 2}},
      {L"3-,5", {2, 3, 4, 5, 6, 7, 8, 9, 4}},
      {L"007", {6}},
      {L" 2 - 4 ,6 ", {1, 2, 3, 5}},
      {L"\t1\n,\v2\f-\r3 ", {0, 1, 2}},
      {L"10", {9}},
      {L"1-10", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {L"", {}},
      {L"   ", {}},
      {L"0", {}},
      {L"5-3", {}},
      {L"11", {}},
      {L"1-11", {}},
      {L"-3", {}},
      {L"1,", {}},
      {L",1", {}},
      {L"1;2", {}},
      {L"1 2", {}},
      {L"1-x", {}},
      {L"1-3-5", {}},
      {L"+5", {}},
      {L"4294967296", {}},
      {L"1,0", {}},
      {L"2,5-3", {}},
      // Only ASCII white space separates tokens.
      {L"1,\u00a02", {}},
      {L"\u30001", {}},
      // Only ASCII digits are digits.
      {L"\uff11", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Common::ParseNumberList(c.text, 10), c.expected) << c.text;
}

TEST(ParseNumberListTest, MaxZeroAndFullRange) {
  EXPECT_TRUE(Common::ParseNumberList(L"1", 0).empty());
  EXPECT_TRUE(Common::ParseNumberList(L"1-", 0).empty());
  EXPECT_EQ(Common::ParseNumberList(L"4294967295", 4294967295u), (NumberList{4294967294u}));
  // The range ends at the largest 32-bit value, where a counter stepped once more would wrap to 0
  // and never pass the end.
  EXPECT_EQ(Common::ParseNumberList(L"4294967294-", 4294967295u), (NumberList{4294967293u, 4294967294u}));
}

TEST(NumberListTest, Helpers) {
  NumberList list;
  Common::AppendNumberRange(list, 3, 5);
  EXPECT_EQ(list, (NumberList{3, 4, 5}));
  // A range whose first number exceeds its last adds nothing.
  Common::AppendNumberRange(list, 7, 6);
  EXPECT_EQ(list, (NumberList{3, 4, 5}));
  Common::AppendNumber(list, 9);
  EXPECT_EQ(list, (NumberList{3, 4, 5, 9}));
  EXPECT_TRUE(Common::ContainsNumber(list, 9));
  EXPECT_FALSE(Common::ContainsNumber(list, 6));
  // Growing fills with zeros, and shrinking drops entries from the end.
  Common::ResizeNumberList(list, 6);
  EXPECT_EQ(list, (NumberList{3, 4, 5, 9, 0, 0}));
  Common::ResizeNumberList(list, 2);
  EXPECT_EQ(list, (NumberList{3, 4}));
  Common::ClearNumberList(list);
  EXPECT_TRUE(list.empty());

  NumberList top;
  Common::AppendNumberRange(top, 4294967294u, 4294967295u);
  EXPECT_EQ(top, (NumberList{4294967294u, 4294967295u}));
}

// Gaps are judged by value, not by position: 4, 2, 3, 3 covers 2 to 4. An empty list counts as
// having gaps. In {0, 4294967295} adding 1 to the larger number would wrap to 0 and make the two
// look adjacent. Validity needs at least one entry, and the flag decides whether repeats are
// allowed.
TEST(NumberListTest, ValidityAndGaps) {
  const NumberList repeated{4, 2, 3, 3};
  EXPECT_FALSE(Common::HasNumberGaps(repeated));
  EXPECT_FALSE(Common::IsValidNumberList(repeated, false));
  EXPECT_TRUE(Common::IsValidNumberList(repeated, true));

  EXPECT_TRUE(Common::HasNumberGaps({1, 3}));
  EXPECT_TRUE(Common::HasNumberGaps({}));
  EXPECT_FALSE(Common::HasNumberGaps({7}));
  EXPECT_TRUE(Common::HasNumberGaps({0, 4294967295u}));

  EXPECT_FALSE(Common::IsValidNumberList({}, true));
  EXPECT_FALSE(Common::IsValidNumberList({}, false));
  EXPECT_TRUE(Common::IsValidNumberList({5, 1, 3}, false));
}

}  // namespace
}  // namespace page_number_list_test
