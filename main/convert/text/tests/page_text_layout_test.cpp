// The page layout of plain text: rows merged with spaces for their gaps, indentation from the
// page's left edge, blank lines for vertical gaps, all in the page's average character width and
// line height.

#include "main/convert/text/page_text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/textmodel/text_block.h"
#include "main/convert/text/text_extractor.h"

namespace page_text_layout_test {
namespace {

using Converter::TxtConverter::ExtractedObject;
using Converter::TxtConverter::PageTextLayout;
using Converter::TxtConverter::TextLine;

// The members follow the order in which Lay hands them to Math::Rectangle; y grows upwards, so top
// is larger than bottom.
struct Line {
  float left, top, right, bottom;
  std::wstring text;
};

// The page 0..600 x 0..800; lines are written in output order.
std::vector<std::wstring> Lay(const std::vector<Line>& lines, float charWidth, float lineHeight,
                              bool cancelAfterRows = false, int* maxLength = nullptr) {
  ExtractedObject object;
  for (const Line& l : lines) {
    object.lines.insert(std::make_shared<TextLine>(Math::Rectangle(l.left, l.top, l.right, l.bottom), l.text));
  }
  int asked = 0;
  // Run asks once, between grouping and blank lines, so a yes to the first question is a cancel
  // after the rows. Capturing by reference holds because layout does not outlive this function.
  PageTextLayout layout(Math::Rectangle(0.0f, 800.0f, 600.0f, 0.0f), charWidth, lineHeight,
                        [&] { return cancelAfterRows && ++asked > 0; });
  layout.AddObject(object);
  layout.Run();
  // Read after Run, when indentation and gaps are part of the texts.
  if (maxLength) *maxLength = layout.GetMaxLineLength();
  std::vector<std::wstring> out;
  for (const auto& line : layout.GetLines()) out.push_back(line->text);
  return out;
}

// Value-initialised strings are empty, as the text of a blank line is.
std::vector<std::wstring> Blanks(int n) { return std::vector<std::wstring>(static_cast<std::size_t>(n)); }

// Takes a by value, so it can grow here and be returned while calls nest.
std::vector<std::wstring> Join(std::vector<std::wstring> a, const std::vector<std::wstring>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Margins are kept out of most cases: the first line at the page's top, the last at its bottom
// (line height 10, page 800 high).
TEST(PageTextLayoutTest, RowsIndentationAndGapsFollowTheAverages) {
  // The blank counts follow from the edges: a row that ends at 790 over z at 10 leaves 780 / 10 =
  // 78, one that ends at 775.1 leaves 76.51, rounded to 77. In the overlap case the second line
  // starts at 50, before the first ends at 60, so it stays a line of its own with 50 / 6 = 8
  // spaces, truncated; the gap between the two is -1 and adds none. At width 0 the pair is still
  // merged, as grouping looks at positions alone.
  const struct {
    const char* what;
    std::vector<Line> lines;
    float charWidth, lineHeight;
    std::vector<std::wstring> expected;
  } cases[] = {
      {"30 points after a line's end at width 6: five spaces",
       {{0, 800, 60, 790, L"left"}, {90, 800, 150, 790, L"right"}, {0, 10, 10, 0, L"z"}},
       6,
       10,
       Join({L"left     right"}, Join(Blanks(78), {L"z"}))},
      {"closer than one width: joined without a space",
       {{0, 800, 60, 790, L"ab"}, {65, 800, 80, 790, L"cd"}, {0, 10, 10, 0, L"z"}},
       6,
       10,
       Join({L"abcd"}, Join(Blanks(78), {L"z"}))},
      {"indent 0.5 widths: none; 1.99 widths: one space (truncated)",
       {{3, 800, 60, 790, L"a"}, {11.94f, 790, 60, 780, L"b"}, {0, 10, 10, 0, L"z"}},
       6,
       10,
       Join({L"a", L" b"}, Join(Blanks(77), {L"z"}))},
      {"a gap of 1.5 line heights: two blank lines (half away from zero)",
       {{0, 800, 60, 790, L"a"}, {0, 775, 60, 760, L"b"}, {0, 10, 10, 0, L"z"}},
       6,
       10,
       Join({L"a", L"", L"", L"b"}, Join(Blanks(75), {L"z"}))},
      {"a gap of 0.49 line heights: none",
       {{0, 800, 60, 790, L"a"}, {0, 785.1f, 60, 775.1f, L"b"}, {0, 10, 10, 0, L"z"}},
       6,
       10,
       Join({L"a", L"b"}, Join(Blanks(77), {L"z"}))},
      {"overlapping lines at one height stay apart",
       {{0, 800, 60, 790, L"first"}, {50, 800, 120, 790, L"second"}, {0, 10, 10, 0, L"z"}},
       6,
       10,
       Join({L"first", L"        second"}, Join(Blanks(78), {L"z"}))},
      {"three line heights above the first line, two below the last",
       {{0, 770, 60, 760, L"a"}, {0, 30, 60, 20, L"b"}},
       6,
       10,
       Join(Blanks(3), Join({L"a"}, Join(Blanks(73), Join({L"b"}, Blanks(2)))))},
      {"no measured characters: no spaces, no blank lines",
       {{30, 700, 60, 690, L"a"}, {90, 700, 150, 690, L"b"}, {30, 100, 60, 90, L"c"}},
       0,
       0,
       {L"ab", L"c"}},
      {"no lines: nothing, not even margins", {}, 6, 10, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Lay(c.lines, c.charWidth, c.lineHeight), c.expected);
  }
}

TEST(PageTextLayoutTest, ACancelAfterTheRowsInsertsNoBlankLines) {
  // Without the cancel there would be 10 blank lines above, 9 between and 59 below.
  EXPECT_EQ(Lay({{0, 700, 60, 690, L"a"}, {0, 600, 60, 590, L"b"}}, 6, 10, true),
            (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(PageTextLayoutTest, TheLongestLineCountsIndentationAndGaps) {
  int longest = 0;
  Lay({{12, 800, 60, 790, L"ab"}, {90, 800, 150, 790, L"cd"}}, 6, 10, false, &longest);
  // Two spaces of indentation, "ab", five spaces, "cd".
  EXPECT_EQ(longest, 11);
}

TEST(PageTextLayoutTest, HalvesRoundAwayFromZero) {
  EXPECT_EQ(PageTextLayout::Round(1.5f), 2);
  EXPECT_EQ(PageTextLayout::Round(0.49f), 0);
  // Negative gaps come from overlapping lines; the sign survives the rounding, so they add no
  // blank lines.
  EXPECT_EQ(PageTextLayout::Round(-1.5f), -2);
}

TEST(PageTextLayoutTest, ATurnedBlockKeepsItsLineHeight) {
  // A line 100 long and 12 high in the frame of a block turned by 90 degrees.
  const Core::TextBlock block(Math::Point(100, 500), 200, 90, false);
  const Math::Rectangle mapped =
      Converter::TxtConverter::TextExtractor::MapLineRect(Math::Rectangle(100, 500, 200, 488), block, Math::Matrix());
  // An upright box around the turned line would be 12 wide and 100 high. Expected instead is a
  // square of the line's own height, 500 - 488 = 12, with a tolerance for turning in floating
  // point.
  EXPECT_NEAR(mapped.top - mapped.bottom, 12.0f, 0.001f);
  EXPECT_NEAR(mapped.right - mapped.left, 12.0f, 0.001f);
}

}  // namespace
}  // namespace page_text_layout_test
