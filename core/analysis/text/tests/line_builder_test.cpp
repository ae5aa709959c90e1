// Lines and words out of phrase groups, on pages of the text tests' font at size 10: a character
// 5 wide, a space 2.5, a line 10 high with its top 7.5 above the baseline.

#include "core/analysis/text/line_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/text/tests/text_lines.h"
#include "core/content/text/phrase.h"

namespace Core {
namespace line_builder_test {
namespace {

using AnalysisTest::LinePage;
using AnalysisTest::Narrow;
using AnalysisTest::WordsOf;

// One text object per run of text: each becomes a group of its own.
std::string Shown(float x, float y, const std::string& text, float size = 10) {
  return "BT /F1 " + std::to_string(size) + " Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text +
         ") Tj ET ";
}

std::string Texts(const LineGroups& groups) {
  std::string out;
  for (const LineGroup& group : groups) {
    out += "[";
    for (const CPhrase* phrase : group.phrases) out += Narrow(phrase->GetText());
    out += "]";
  }
  return out;
}

TEST(LineBuilderTest, TakeLineChainsNeighboursOnTheBaselineAndLeavesTheRestInGroupOrder) {
  struct Case {
    const char* name;
    std::string content;
    std::string words;  // of the line taken from group 0
    std::string left;  // the groups left, in order
    std::vector<float> rises;
  };
  const Case cases[] = {
      {"gaps of one space chain; four spaces away stays",
       Shown(10, 100, "ab") + Shown(22.5, 100, "cd") + Shown(35, 100, "ef") + Shown(55, 100, "gh"),
       "ab_cd_ef_",
       "[gh]",
       {0, 0, 0}},
      {"the line below stays",
       Shown(10, 100, "ab") + Shown(22.5, 100, "cd") + Shown(10, 88, "ef"),
       "ab_cd_",
       "[ef]",
       {0, 0}},
      {"a group 0.15 of its height up is taken, chained to the left",
       Shown(10, 100, "ab") + Shown(22.5, 101.5, "cd"),
       "ab_cd_",
       "",
       {0, 1.5f}},
      {"a group 0.3 of its height up is not", Shown(10, 100, "ab") + Shown(22.5, 103, "cd"), "cd_", "[ab]", {0}},
      {"overlapping by less than a space chains", Shown(10, 100, "ab") + Shown(18, 100, "cd"), "ab'cd_", "", {0}},
      {"overlapping by a space does not", Shown(10, 100, "ab") + Shown(17.5, 100, "cd"), "ab_", "[cd]", {0}},
      // The right column's first line is the tallest group and starts the line; the left column's
      // group on its baseline lies behind it and must not end the walk to the right.
      {"a column behind the line is passed over",
       Shown(10, 100, "ab") + Shown(200, 100, "gh", 11) + Shown(213.5, 100, "ij"),
       "gh_ij_",
       "[ab]",
       {0, 0}},
      {"a line of spaces has words without parts", Shown(10, 100, "   "), "   ", "", {}},
      {"content spaces end words", Shown(10, 100, "ab cd"), "ab cd_", "", {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinePage page;
    LineGroups& groups = page.Parse(c.content);
    const LineRecord line = TakeLine(groups, 0);
    EXPECT_EQ(WordsOf(line.words), c.words);
    EXPECT_EQ(Texts(groups), c.left);
    std::vector<float> rises;
    for (const Word& word : line.words) {
      if (word.GetPartCount() > 0) rises.push_back(word.GetPart(0).GetRise());
    }
    EXPECT_EQ(rises, c.rises);
  }
}

// A font without a space glyph reckons with its widest character (5 here, half the line's height)
// as the space; held to a third of the height, the reach no longer spans a column gutter.
TEST(LineBuilderTest, WithoutASpaceGlyphALineDoesNotChainAcrossAGutter) {
  const struct {
    const char* name;
    std::string content;
    std::string words;
    std::string left;
  } kCases[] = {
      {"a word gap chains", Shown(10, 100, "ab") + Shown(24, 100, "cd"), "ab_cd_", ""},
      {"a gutter of 12 does not", Shown(10, 100, "ab") + Shown(32, 100, "cd"), "ab_", "[cd]"},
      {"nor one on the left", Shown(32, 100, "cd") + Shown(10, 100, "ab", 11), "ab_", "[cd]"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    LinePage page;
    page.Pages().Font().spaceWidth = 0;
    LineGroups& groups = page.Parse(c.content);
    const LineRecord line = TakeLine(groups, 0);
    EXPECT_EQ(WordsOf(line.words), c.words);
    EXPECT_EQ(Texts(groups), c.left);
  }
}

TEST(LineBuilderTest, KerningGapsUnderAQuarterSpaceKeepOneWord) {
  struct Case {
    const char* name;
    std::string content;
    std::string words;
  };
  // A TJ number n moves the next string by -n/100; a space is 2.5 wide.
  const Case cases[] = {
      {"a fifth of a space", "BT /F1 10 Tf 10 100 Td [(ab) -50 (cd)] TJ ET", "ab'cd_"},
      {"a third of a space", "BT /F1 10 Tf 10 100 Td [(ab) -83.333 (cd)] TJ ET", "ab_cd_"},
      {"touching", "BT /F1 10 Tf 10 100 Td [(ab) 0 (cd)] TJ ET", "ab'cd_"},
      // The pen ends 0.8 before b's glyph does; the next run starts at the glyph.
      {"kerned by a negative character spacing, then a run at the last glyph",
       "BT /F1 10 Tf -0.8 Tc 10 100 Td (ab) Tj 0 Tc 9.2 0 Td (cd) Tj ET", "ab'cd_"},
      {"kerned so, then a third of a space after the last glyph",
       "BT /F1 10 Tf -0.8 Tc 10 100 Td (ab) Tj 0 Tc 10 0 Td (cd) Tj ET", "ab_cd_"},
      {"letter-spaced runs one after the other", "BT /F1 10 Tf 2 Tc 10 100 Td (ab) Tj (cd) Tj ET", "ab'cd_"},
      // Characters set further apart than a space are words of their own.
      {"characters set apart by 3", "BT /F1 10 Tf 3 Tc 10 100 Td (ab) Tj ET", "a_b_"},
      {"set apart, then a run at the pen", "BT /F1 10 Tf 3 Tc 10 100 Td (ab) Tj 0 Tc (cd) Tj ET", "a_b_cd_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinePage page;
    LineGroups& groups = page.Parse(c.content);
    const LineRecord line = TakeLine(groups, 0);
    EXPECT_EQ(WordsOf(line.words), c.words);
  }
}

TEST(LineBuilderTest, SplittingAtSpacesEditsTheTextObjectButAMadeSpaceDoesNot) {
  struct Case {
    const char* text;
    std::string phrases;
  };
  const Case cases[] = {
      {"ab", "[ab]"},
      {"a", "[a]"},
      {" ab", "[ ][ab]"},
      {"ab ", "[ab][ ]"},
      {"ab  cd", "[ab][ ][ ][cd]"},
      {"ab cd ef", "[ab][ ][cd][ ][ef]"},
      {"  ", "[ ][ ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LinePage page;
    page.Parse(Shown(10, 100, c.text));
    const std::vector<std::string> before = AnalysisTest::CharPlaces(page.Page());
    std::vector<CPhrase*> phrases = page.PhrasesOf(0);
    const std::vector<Word> words = BuildWords(100, phrases);
    std::string listed, contained;
    for (const CPhrase* phrase : phrases) listed += "[" + Narrow(phrase->GetText()) + "]";
    for (const CPhrase* phrase : page.PhrasesOf(0)) contained += "[" + Narrow(phrase->GetText()) + "]";
    EXPECT_EQ(listed, c.phrases);
    EXPECT_EQ(contained, c.phrases);
    EXPECT_EQ(AnalysisTest::CharPlaces(page.Page()), before);
  }
}

TEST(LineBuilderTest, AWordsGapAfterReachesTheNextWord) {
  LinePage page;
  LineGroups& groups = page.Parse(Shown(10, 100, "ab ") + Shown(28, 100, "cd"));
  const LineRecord line = TakeLine(groups, 0);
  ASSERT_EQ(WordsOf(line.words), "ab cd_");
  // "ab" ends at 20, its space at 22.5; "cd" starts at 28.
  EXPECT_FLOAT_EQ(line.words[0].GetTrailingSymbol().GetExtraWidth(), 5.5f);
  EXPECT_FLOAT_EQ(line.words[1].GetTrailingSymbol().GetExtraWidth(), 0.0f);
  EXPECT_FLOAT_EQ(line.right, 38.0f);
  EXPECT_FLOAT_EQ(line.baseline, 100.0f);
  // The made space sits where "cd" ends.
  EXPECT_FLOAT_EQ(line.words[1].GetTrailingSymbol().GetPhrase()->GetOrigin().x, 38.0f);
}

TEST(LineBuilderTest, FindLineBelowWantsATopNearTheBottomAlikeHeightAndOverlap) {
  struct Case {
    const char* name;
    std::string below;
    int found;
  };
  // The line: 10 to 30 wide, top 107.5, bottom 97.5.
  const Case cases[] = {
      {"a pitch of 1.2", Shown(10, 88, "efgh"), 0},
      {"a pitch of 1.45 is too far", Shown(10, 85.5, "efgh"), -1},
      {"9 per cent taller", Shown(10, 88, "efgh", 10.9f), 0},
      {"20 per cent taller", Shown(10, 88, "efgh", 12), -1},
      {"beside, not below", Shown(40, 88, "efgh"), -1},
      {"overlapping at the left", Shown(0, 88, "efg"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinePage page;
    LineGroups& groups = page.Parse(Shown(10, 100, "abcd") + c.below);
    const LineRecord line = TakeLine(groups, 0);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(FindLineBelow(line.rect, groups), c.found);
    EXPECT_EQ(TakeLineBelow(line.rect, groups).IsEmpty(), c.found < 0);
  }
}

TEST(LineBuilderTest, AParagraphsNextLineIsFoundUpToALeadingOfOnePointFourFive) {
  struct Case {
    const char* name;
    std::string above;
    std::string below;
    int found;
  };
  // Lines 10 high; "abcdefgh" is 40 wide, a line of a paragraph.
  const Case cases[] = {
      {"a pitch of 1.45", Shown(10, 100, "abcdefgh"), Shown(10, 85.5, "ijklmnop"), 0},
      {"a pitch of 1.45, a short last line", Shown(10, 100, "abcdefgh"), Shown(10, 85.5, "ij"), 0},
      {"a pitch of 1.45, right-aligned", Shown(10, 100, "abcdefgh"), Shown(30, 85.5, "ijkl"), 0},
      {"a pitch of 1.45 under an indented first line", Shown(25, 100, "abcdefgh"), Shown(10, 85.5, "ijklmnop"), 0},
      {"a pitch of 1.65 is too far", Shown(10, 100, "abcdefgh"), Shown(10, 83.5, "ijklmnop"), -1},
      {"a pitch of 1.45 under a line not lined up", Shown(10, 100, "abcdefgh"), Shown(18, 85.5, "ij"), -1},
      {"a pitch of 1.45 under a short piece", Shown(10, 100, "ab"), Shown(10, 85.5, "ijklmnop"), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinePage page;
    LineGroups& groups = page.Parse(c.above + c.below);
    const LineRecord line = TakeLine(groups, 0);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(FindLineBelow(line.rect, groups), c.found);
  }
}

TEST(LineBuilderTest, ReadingOrderIsLeftToRightWithinFifteenPerCentOfTheHeight) {
  struct Case {
    const char* name;
    float ax, ay, bx, by;
    bool less;
  };
  const Case cases[] = {
      {"one line, left first", 10, 100, 50, 100, true},
      {"one line, right second", 50, 100, 10, 100, false},
      {"a bottom 1 higher is still one line", 50, 101, 10, 100, false},
      {"a bottom 1.5 higher is a line above", 50, 101.5f, 10, 100, true},
      {"a line below comes later", 10, 80, 50, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinePage page;
    page.Parse(Shown(c.ax, c.ay, "ab") + Shown(c.bx, c.by, "cd"));
    const CPhrase& a = *page.PhrasesOf(0).front();
    const CPhrase& b = *page.PhrasesOf(1).front();
    EXPECT_EQ(PhraseReadingOrderLess(a, b), c.less);
  }
}

}  // namespace
}  // namespace line_builder_test
}  // namespace Core
