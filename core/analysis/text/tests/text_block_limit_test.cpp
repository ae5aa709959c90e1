// The ceiling of what one page's text blocks hold, on pages of the text tests' font: a page below
// it builds as without one; at it the blocks end with the last run within it, the line that
// reaches it is cut there, and the build names the ceiling and the characters left out, while the
// page content keeps every character where it was drawn.

#include "core/analysis/text/text_block_limit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/analysis/text/tests/text_lines.h"
#include "core/analysis/text/text_block_builder.h"

namespace Core {
namespace text_block_limit_test {
namespace {

using AnalysisTest::BlocksOf;
using AnalysisTest::CharPlaces;
using AnalysisTest::LinePage;

std::string Shown(float x, float y, const std::string& text, const char* spacing = "") {
  char number[64];
  std::snprintf(number, sizeof number, "%.9g %.9g", x, y);
  return std::string("BT /F1 10 Tf ") + spacing + number + " Td (" + text + ") Tj ET ";
}

struct Built {
  std::string blocks;
  // The message of the ceiling reached; empty when it was not.
  std::string reached;
};

Built Build(LinePage& page, std::size_t ceiling) {
  Built built;
  std::vector<TextBlock> blocks;
  try {
    const TextBlockLimit::Scope limit(ceiling);
    BuildContentTextBlocks(page.Page(), blocks, {});
    limit.Finish();
  } catch (const TextBlockLimitReached& error) {
    built.reached = error.what();
  }
  built.blocks = BlocksOf(blocks);
  return built;
}

TEST(TextBlockLimitTest, TheBlocksEndWithTheLastRunWithinTheCeiling) {
  // Five runs on the first line (three words, two spaces), three on the second; a spacing of 6
  // sets the third line's characters apart, a run each.
  const std::string twoLines = Shown(10, 700, "aaaa bbbb cccc") + Shown(10, 688, "dddd eeee");
  const std::string spaced = Shown(10, 700, "abcdef", "6 Tc ");
  // Lines too far apart for one paragraph: each makes a block of its own.
  const std::string apart = Shown(10, 700, "aaaa bbbb") + Shown(10, 500, "cccc") + Shown(10, 300, "dddd eeee");
  struct Case {
    const char* name;
    std::string content;
    std::size_t ceiling;
    std::string blocks;
    std::string reached;
  };
  const auto reached = [](int ceiling, int leftOut) {
    return "the text blocks of the page reach their limit of " + std::to_string(ceiling) + " words and spaces; " +
           std::to_string(leftOut) + " characters are left out";
  };
  const Case cases[] = {
      {"far below the ceiling", twoLines, TextBlockLimit::kMaxRuns, "{aaaa bbbb cccc|dddd eeee}", ""},
      {"every run within it", twoLines, 8, "{aaaa bbbb cccc|dddd eeee}", ""},
      {"the second line cut after its first word", twoLines, 6, "{aaaa bbbb cccc|dddd}", reached(6, 5)},
      {"the first line whole, the second left out", twoLines, 5, "{aaaa bbbb cccc}", reached(5, 9)},
      {"the first line cut within its phrase", twoLines, 3, "{aaaa bbbb}", reached(3, 14)},
      {"one run", twoLines, 1, "{aaaa}", reached(1, 19)},
      {"characters set apart count one each", spaced, 3, "{a b c}", reached(3, 3)},
      {"the blocks after the ceiling counted", apart, 2, "{aaaa}", reached(2, 17)},
      {"the blocks after a whole block counted", apart, 3, "{aaaa bbbb}", reached(3, 13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinePage page;
    page.Parse(c.content);
    const std::vector<std::string> before = CharPlaces(page.Page());
    const Built built = Build(page, c.ceiling);
    EXPECT_EQ(built.blocks, c.blocks);
    EXPECT_EQ(built.reached, c.reached);
    EXPECT_EQ(CharPlaces(page.Page()), before);
  }
}

// Blocks of further entries of the map (another orientation) and of later calls share the page's
// budget: once it is spent no block is made.
TEST(TextBlockLimitTest, OnePageBudgetForEveryEntryOfTheMap) {
  LinePage page;
  page.Parse(Shown(10, 700, "aaaa bbbb") + "BT /F1 10 Tf 0 1 -1 0 300 100 Tm (cccc dddd) Tj ET ");
  EXPECT_EQ(Build(page, 100).blocks, "{aaaa bbbb}@90{cccc dddd}");
  LinePage again;
  again.Parse(Shown(10, 700, "aaaa bbbb") + "BT /F1 10 Tf 0 1 -1 0 300 100 Tm (cccc dddd) Tj ET ");
  const Built built = Build(again, 3);
  EXPECT_EQ(built.blocks, "{aaaa bbbb}");
  EXPECT_NE(built.reached.find("9 characters are left out"), std::string::npos) << built.reached;
}

}  // namespace
}  // namespace text_block_limit_test
}  // namespace Core
