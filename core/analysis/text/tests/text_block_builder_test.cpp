// Paragraphs and blocks out of phrase groups, on pages of the text tests' font at size 10: a
// character 5 wide, a space 2.5, a line 10 high with its top 7.5 above the baseline, so a pitch
// of 12 is a line spacing of 1.2.

#include "core/analysis/text/text_block_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/analysis/text/line_builder.h"
#include "core/analysis/text/tests/text_lines.h"
#include "core/content/text/phrase.h"

namespace Core {
namespace text_block_builder_test {
namespace {

using AnalysisTest::BlocksOf;
using AnalysisTest::CharPlaces;
using AnalysisTest::LinePage;

std::string Shown(float x, float y, const std::string& text) {
  char number[64];
  std::snprintf(number, sizeof number, "%.9g %.9g", x, y);
  return std::string("BT /F1 10 Tf ") + number + " Td (" + text + ") Tj ET ";
}

std::string Turned(const char* matrix, const std::string& text) {
  return std::string("BT /F1 10 Tf ") + matrix + " Tm (" + text + ") Tj ET ";
}

std::vector<TextBlock> BuildAll(LinePage& page, const std::string& content, std::vector<float>* reports = nullptr) {
  page.Parse(content);
  std::vector<TextBlock> blocks;
  TextBlockProgress progress;
  if (reports) progress = [reports](float value) { reports->push_back(value); };
  BuildContentTextBlocks(page.Page(), blocks, progress);
  return blocks;
}

TEST(TextBlockBuilderTest, LinesStackIntoParagraphsAndBlocksWithoutMovingAnyCharacter) {
  // One step of single precision closer than the pitch of 12.
  const float offPitch = std::nextafter(676.0f, 1000.0f);
  struct Case {
    const char* name;
    std::string content;
    std::string blocks;
    // The model's layout puts every character back where it was drawn.
    bool keepsPlaces = true;
    // The alignment of the first paragraph, when given.
    int alignment = -1;
  };
  const std::string heading = Shown(100, 700, "heading heading heading heading");
  const Case cases[] = {
      {"two lines at a pitch of 1.2", Shown(10, 700, "aaaa bbbb") + Shown(10, 688, "cccc dddd"),
       "{aaaa bbbb|cccc dddd}", true, EPA_Left},
      {"a third line at the same pitch",
       Shown(10, 700, "aaaa bbbb") + Shown(10, 688, "cccc dddd") + Shown(10, 676, "eeee ffff"),
       "{aaaa bbbb|cccc dddd|eeee ffff}"},
      {"a third line whose pitch differs in the last bit",
       Shown(10, 700, "aaaa bbbb") + Shown(10, 688, "cccc dddd") + Shown(10, offPitch, "eeee ffff"),
       "{aaaa bbbb|cccc dddd/eeee ffff}"},
      {"a first word that would have fitted above", Shown(10, 700, "aaaa bbbb") + Shown(10, 688, "cc dddddddddd"),
       "{aaaa bbbb/cc dddddddddd}"},
      {"a blank line ends the paragraph",
       Shown(10, 700, "aaaa bbbb") + Shown(10, 688, " ") + Shown(10, 676, "cccc dddd"), "{aaaa bbbb//cccc dddd}"},
      {"right-aligned lines", Shown(10, 700, "aaaa bbbb") + Shown(20, 688, "cc dddd") + Shown(25, 676, "e ffff"),
       "{aaaa bbbb|cc dddd|e ffff}", true, EPA_Right},
      // A hundredth of the line height is 0.1; the layout ends every line at the rightmost end.
      {"right-aligned lines whose ends differ by less than the tolerance",
       Shown(10, 700, "aaaa bbbb") + Shown(20.05f, 688, "cc dddd") + Shown(24.96f, 676, "e ffff"),
       "{aaaa bbbb|cc dddd|e ffff}", false, EPA_Right},
      {"a line ending a fifth of a unit off the right end starts a paragraph",
       Shown(10, 700, "aaaa bbbb") + Shown(20, 688, "cc dddd") + Shown(24.8f, 676, "e ffff"),
       "{aaaa bbbb|cc dddd/e ffff}"},
      {"centred lines of three widths",
       Shown(10, 700, "aaaa bbbb") + Shown(20, 688, "cc dd") + Shown(13.75f, 676, "eeeeeee"),
       "{aaaa bbbb|cc dd|eeeeeee}", true, EPA_Centre},
      {"centred lines whose third word would have fitted above: a paragraph of its own",
       Shown(10, 700, "aaaa bbbb") + Shown(20, 688, "cc dd") + Shown(23.75f, 676, "eee"), "{aaaa bbbb|cc dd/eee}"},
      {"a line off the middle starts a paragraph",
       Shown(10, 700, "aaaa bbbb") + Shown(20, 688, "cc dd") + Shown(14.5f, 676, "eeeeeee"),
       "{aaaa bbbb|cc dd/eeeeeee}"},
      {"a heading over two columns is a block of its own",
       heading + Shown(10, 688, "aaaaaaaaaa bbbbbbbbbb cccccc") + Shown(200, 688, "dddddddddd eeeeeeeeee ffffff") +
           Shown(10, 676, "gggggggggg hhhhhhhhhh iiiiii") + Shown(200, 676, "jjjjjjjjjj kkkkkkkkkk llllll"),
       "{heading heading heading heading}{aaaaaaaaaa bbbbbbbbbb cccccc|gggggggggg hhhhhhhhhh iiiiii}"
       "{dddddddddd eeeeeeeeee ffffff|jjjjjjjjjj kkkkkkkkkk llllll}"},
      {"two columns sharing baselines",
       Shown(10, 700, "aaaa bbbb") + Shown(100, 700, "cccc dddd") + Shown(10, 688, "eeee ffff") +
           Shown(100, 688, "gggg hhhh"),
       "{aaaa bbbb|eeee ffff}{cccc dddd|gggg hhhh}"},
      // The lowered letter is taken after the line beside it; the line below it reaches under
      // that line's block.
      {"a lowered letter beside a finished line starts no block under it",
       Shown(10, 700, "aaaa bbbb") + Shown(55, 697, "E") + Shown(10, 682, "cccc dddd eeee ffff"),
       "{aaaa bbbb}{E}{cccc dddd eeee ffff}"},
      {"a block turned by 90 degrees",
       Turned("0 1 -1 0 300 100", "aaaa bbbb") + Turned("0 1 -1 0 312 100", "cccc dddd"), "@90{aaaa bbbb|cccc dddd}"},
      {"a mirrored block", Turned("1 0 0 -1 10 700", "aaaa bbbb") + Turned("1 0 0 -1 10 712", "cccc dddd"),
       "@0m{aaaa bbbb|cccc dddd}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinePage page;
    page.Parse(c.content);
    const std::vector<std::string> before = CharPlaces(page.Page());
    std::vector<TextBlock> blocks;
    BuildContentTextBlocks(page.Page(), blocks, {});
    EXPECT_EQ(BlocksOf(blocks), c.blocks);
    if (c.alignment >= 0 && !blocks.empty()) {
      EXPECT_EQ(blocks[0].GetParagraph(0).GetAlignment(), c.alignment);
    }
    if (c.keepsPlaces) {
      EXPECT_EQ(CharPlaces(page.Page()), before);
    }
  }
}

TEST(TextBlockBuilderTest, ARefusedLineStartsTheNextBlockUnlessTheGroupsAreRegrouped) {
  // "zz" stands beside the first line, in the way of the wider line below it.
  LinePage page;
  page.Parse(Shown(10, 700, "aaaa bbbb") + Shown(75, 698, "zz") + Shown(10, 688, "cc dddddddddddd"));
  std::vector<TextBlock> blocks;
  float accumulated = 0;
  const auto& [key, groups] = *page.Map().begin();
  BuildTextBlocks(groups, key, blocks, {}, 100, accumulated);
  EXPECT_EQ(BlocksOf(blocks), "{aaaa bbbb}{cc dddddddddddd}{zz}");
  EXPECT_FLOAT_EQ(accumulated, 100.0f);

  LinePage again;
  again.Parse(Shown(10, 700, "aaaa bbbb") + Shown(75, 698, "zz") + Shown(10, 688, "cc dddddddddddd"));
  std::vector<TextBlock> regrouped;
  accumulated = 0;
  const auto& [key2, groups2] = *again.Map().begin();
  BuildTextBlocksRegrouping(groups2, key2, regrouped, {}, 100, accumulated);
  // The next block starts from "zz", the topmost group left; the refused line cannot join it, as
  // it would reach under the first block's line beside "zz".
  EXPECT_EQ(BlocksOf(regrouped), "{aaaa bbbb}{zz}{cc dddddddddddd}");
}

TEST(TextBlockBuilderTest, ProgressRisesOverTheEntriesToAHundred) {
  LinePage page;
  std::vector<float> reports;
  const auto blocks = BuildAll(
      page,
      Shown(10, 700, "aaaa") + Shown(10, 600, "bbbb") + Shown(10, 500, "cccc") + Turned("0 1 -1 0 300 100", "dddd"),
      &reports);
  EXPECT_EQ(BlocksOf(blocks), "{aaaa}{bbbb}{cccc}@90{dddd}");
  ASSERT_EQ(reports.size(), 4u);
  for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i], reports[i - 1]);
  EXPECT_FLOAT_EQ(reports.back(), 100.0f);
}

TEST(TextBlockBuilderTest, ALineWhoseTopIsNotBelowTheParagraphNeverJoinsIt) {
  struct Case {
    const char* name;
    float x, y;
    bool joins;
  };
  const Case cases[] = {
      {"on the same baseline", 100, 700, false}, {"a hair above", 100, 700.5f, false}, {"below", 10, 688, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinePage page;
    LineGroups& groups = page.Parse(Shown(10, 700, "aaaa bbbb") + Shown(c.x, c.y, "cccc dddd"));
    LineRecord upper = TakeLine(groups, groups.front().bounds.left == 10 ? 0 : 1);
    LineRecord lower = TakeLine(groups, 0);
    LineGroups none;
    LineRecord pending;
    ParagraphRecord paragraph = BuildParagraph(std::move(upper), none, pending);
    EXPECT_EQ(AddLine(lower, paragraph), c.joins);
    EXPECT_EQ(paragraph.moreLines.size(), c.joins ? 1u : 0u);
  }
}

TEST(TextBlockBuilderTest, MergingOrdersThePhrasesAndZeroesTheirSpacing) {
  LinePage page;
  page.Parse("BT /F1 10 Tf 2 Tc 1 Tw 10 100 Td (ab) Tj ( ) Tj (cd) Tj ET BT /F1 10 Tf 10 80 Td (ef) Tj ET");
  std::vector<CPhrase*> phrases = page.PhrasesOf(1);
  for (CPhrase* phrase : page.PhrasesOf(0)) phrases.push_back(phrase);
  const TextBlock block = BuildMergedTextBlock(phrases);
  // The first line's last word ends there: the second line's "ef" is a word of its own.
  EXPECT_EQ(BlocksOf({block}), "{ab cd|ef}");
  for (const CPhrase* phrase : phrases) {
    EXPECT_EQ(phrase->GetTextState().charSpacing, 0.0f);
    EXPECT_EQ(phrase->GetTextState().wordSpacing, 0.0f);
  }
  EXPECT_FLOAT_EQ(block.GetOrigin().x, 10.0f);
  EXPECT_FLOAT_EQ(block.GetOrigin().y, 107.5f);
  EXPECT_EQ(block.GetAngle(), 0.0f);
}

}  // namespace
}  // namespace text_block_builder_test
}  // namespace Core
