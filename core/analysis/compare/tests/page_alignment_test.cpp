// Pairing the pages of two ranges by their words.

#include "core/analysis/compare/page_alignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Core {
namespace page_alignment_test {
namespace {

using Steps = std::vector<PageAlignment::Step>;

std::vector<PageAlignment::Words> Pages(const std::vector<std::wstring>& texts) {
  std::vector<PageAlignment::Words> pages;
  for (const std::wstring& text : texts) pages.push_back(PageAlignment::WordsOf(text));
  return pages;
}

// "a0 b1 -2": a pair of first-range page 0 and second-range page 1, then second-range page 2
// alone; "0-" is first-range page 0 alone.
std::string Written(const Steps& steps) {
  std::string out;
  for (const PageAlignment::Step& step : steps) {
    if (!out.empty()) out += ' ';
    out += step.first ? std::to_string(*step.first) : "-";
    out += step.second ? std::to_string(*step.second) : "-";
  }
  return out;
}

TEST(PageAlignmentTest, LikenessCountsTheWordsInCommon) {
  const auto words = [](const wchar_t* text) { return PageAlignment::WordsOf(text); };
  EXPECT_DOUBLE_EQ(PageAlignment::Likeness(words(L"a b c d"), words(L" d\tc\nb a ")), 1.0);
  EXPECT_DOUBLE_EQ(PageAlignment::Likeness(words(L"a b c d"), words(L"a b x y")), 0.5);
  EXPECT_DOUBLE_EQ(PageAlignment::Likeness(words(L"a a b"), words(L"a b b")), 2.0 * 2 / 6);
  EXPECT_DOUBLE_EQ(PageAlignment::Likeness(words(L"a b"), words(L"")), 0.0);
  EXPECT_DOUBLE_EQ(PageAlignment::Likeness(words(L""), words(L" ")), 1.0);
}

TEST(PageAlignmentTest, PagesPairByTheirWordsAndWhatIsLeftStandsAlone) {
  const std::vector<std::wstring> six = {L"amber birch cedar",  L"dune ember fjord",   L"glade heath inlet",
                                         L"jetty knoll lagoon", L"marsh nectar oasis", L"quarry ridge tundra"};
  struct Case {
    const char* name;
    std::vector<std::wstring> first;
    std::vector<std::wstring> second;
    const char* steps;
  };
  const Case cases[] = {
      {"the same pages", six, six, "00 11 22 33 44 55"},
      {"a page inserted after page 1",
       six,
       {six[0], L"an inserted page", six[1], six[2], six[3], six[4], six[5]},
       "00 -1 12 23 34 45 56"},
      {"page 4 removed", six, {six[0], six[1], six[2], six[4], six[5]}, "00 11 22 3- 43 54"},
      {"the first page removed and one added at the end",
       six,
       {six[1], six[2], six[3], six[4], six[5], L"a last page"},
       "0- 10 21 32 43 54 -5"},
      // A page edited in half its words still pairs with its original past an inserted page.
      {"an inserted page before an edited one",
       {six[0], six[1], six[2]},
       {six[0], L"an inserted page", L"dune ember kelp", six[2]},
       "00 -1 12 23"},
      // Pages without words in common pair by their numbers, as pages between two pairs do.
      {"no page alike", {L"a b", L"c d", L"e f"}, {L"u v", L"w x", L"y z"}, "00 11 22"},
      {"unlike pages of a longer second range", {L"a b", L"c d"}, {L"u v", L"w x", L"y z"}, "00 11 -2"},
      {"unlike pages between two pairs", {six[0], L"a b", six[5]}, {six[0], L"u v", L"w x", six[5]}, "00 11 -2 23"},
      {"pages without text", {L"", L"", six[0]}, {L"", six[0]}, "00 1- 21"},
      {"an empty second range", six, {}, "0- 1- 2- 3- 4- 5-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written(PageAlignment::Align(Pages(c.first), Pages(c.second))), c.steps);
  }
}

}  // namespace
}  // namespace page_alignment_test
}  // namespace Core
