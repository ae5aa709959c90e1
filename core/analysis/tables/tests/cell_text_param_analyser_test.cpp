// What the word-processing, spreadsheet and HTML outputs let a table cell keep, on blocks turned
// and mirrored against the converter's angle, and the separate-lines test on touching bounds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/analysis/tables/html_cell_text_param_analyser.h"
#include "core/analysis/tables/spreadsheet_cell_text_param_analyser.h"
#include "core/analysis/tables/tests/table_blocks.h"
#include "core/analysis/tables/word_cell_text_param_analyser.h"

namespace Core {
namespace cell_text_param_analyser_test {
namespace {

using AnalysisTest::FramedBlock;

struct Analysers {
  WordCellTextParamAnalyser word;
  SpreadsheetCellTextParamAnalyser spreadsheet;
  HtmlCellTextParamAnalyser html;

  void SetAngle(int angle) { word.angle = spreadsheet.angle = html.angle = angle; }
};

// "k" for a block the analyser keeps, "s" for one it separates.
std::string Separated(const BaseCellTextParamAnalyser& analyser, float rotation, bool mirrored) {
  std::vector<TextBlock> blocks = {FramedBlock(0, 100, 50, 10, rotation, mirrored)};
  std::vector<TextBlock> rejected;
  analyser.SeparateBlocks(blocks, rejected);
  EXPECT_EQ(blocks.size() + rejected.size(), 1u);
  return blocks.empty() ? "s" : "k";
}

TEST(CellTextParamAnalyserTest, EachOutputKeepsTheTurnsItCanWriteInACell) {
  struct Case {
    int angle;  // the converter's
    float rotation;  // the block's
    bool mirrored;
    const char* word;
    const char* spreadsheet;
  };
  // The turn is the converter's angle minus the block's rotation.
  const Case cases[] = {
      {0, 0, false, "k", "k"},     {90, 0, false, "k", "k"},  {0, 90, false, "k", "k"},  {270, 0, false, "k", "s"},
      {0, 270, false, "k", "s"},   {0, -90, false, "k", "k"}, {45, 0, false, "s", "k"},  {0, 45, false, "s", "k"},
      {180, 0, false, "s", "s"},   {0, 180, false, "s", "s"}, {135, 0, false, "s", "s"}, {0, -135, false, "s", "s"},
      {90, 90, false, "k", "k"},   {0, 0, true, "s", "s"},    {90, 0, true, "s", "s"},   {0, 89.5f, false, "s", "k"},
      {0, 90.5f, false, "s", "s"},
  };
  Analysers a;
  for (const Case& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle) + ", block at " + std::to_string(c.rotation) +
                 (c.mirrored ? ", mirrored" : ""));
    a.SetAngle(c.angle);
    EXPECT_EQ(Separated(a.word, c.rotation, c.mirrored), c.word);
    EXPECT_EQ(Separated(a.spreadsheet, c.rotation, c.mirrored), c.spreadsheet);
    EXPECT_EQ(Separated(a.html, c.rotation, c.mirrored), "k");
  }
}

TEST(CellTextParamAnalyserTest, SeparatedBlocksLeaveInOrderAndTheKeptOnesKeepTheirs) {
  WordCellTextParamAnalyser word;
  std::vector<TextBlock> blocks = {FramedBlock(1, 100, 10, 10, 0), FramedBlock(2, 100, 10, 10, 45),
                                   FramedBlock(3, 100, 10, 10, 90), FramedBlock(4, 100, 10, 10, 180),
                                   FramedBlock(5, 100, 10, 10, 0, true)};
  std::vector<TextBlock> rejected = {FramedBlock(9, 100, 10, 10)};
  word.SeparateBlocks(blocks, rejected);
  std::string kept, moved;
  for (const auto& block : blocks) kept += std::to_string(static_cast<int>(block.GetOrigin().x));
  for (const auto& block : rejected) moved += std::to_string(static_cast<int>(block.GetOrigin().x));
  EXPECT_EQ(kept, "13");
  EXPECT_EQ(moved, "9245");
}

TEST(CellTextParamAnalyserTest, TheOutputsAnswerForTextInCellsAndColumnLimits) {
  const Analysers a;
  EXPECT_TRUE(a.word.KeepsTextInCells());
  EXPECT_TRUE(a.word.HasColumnLimit());
  EXPECT_EQ(a.word.GetMaxColumns(), 63);
  EXPECT_TRUE(a.spreadsheet.KeepsTextInCells());
  EXPECT_FALSE(a.spreadsheet.HasColumnLimit());
  EXPECT_EQ(a.spreadsheet.GetMaxColumns(), -1);
  EXPECT_FALSE(a.html.KeepsTextInCells());
  EXPECT_FALSE(a.html.HasColumnLimit());
  EXPECT_EQ(a.html.GetMaxColumns(), -1);
  EXPECT_EQ(a.word.angle, 0);
}

TEST(CellTextParamAnalyserTest, BlocksAreAcceptableTogetherAtTheAngleInBandsThatDoNotMeet) {
  // Upright frames 10 high with their tops at 100 and at `secondTop`; turned frames sit at x 0..50
  // in their own frame, so on the page they share one band across the page's x axis.
  struct Case {
    const char* name;
    int angle;
    float rotation;
    float secondTop;
    bool separateLines;  // the base's answer
    bool uniform;  // word processing and spreadsheet
  };
  const Case cases[] = {
      {"apart by one unit", 0, 0, 89, true, true},
      {"touching at one edge", 0, 0, 90, false, true},
      {"overlapping", 0, 0, 95, false, true},
      {"turned with the converter, touching in their frame", 90, 90, 90, false, true},
      {"turned with the converter, apart in their frame", 90, 90, 85, true, true},
      {"turned against an upright converter: one band on the page", 0, 90, 85, false, false},
      {"both turned against the converter", 90, 0, 85, false, false},
  };
  Analysers a;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a.SetAngle(c.angle);
    TextBlock first = FramedBlock(0, 100, 50, 10, c.rotation);
    TextBlock second = FramedBlock(0, c.secondTop, 50, 10, c.rotation);
    const std::vector<TextBlock*> blocks = {&first, &second};
    EXPECT_EQ(a.word.HasSeparateLines(blocks), c.separateLines);
    EXPECT_EQ(a.spreadsheet.HasSeparateLines(blocks), c.separateLines);
    EXPECT_TRUE(a.html.HasSeparateLines(blocks));
    EXPECT_EQ(a.word.HasUniformRotation(blocks), c.uniform);
    EXPECT_EQ(a.spreadsheet.HasUniformRotation(blocks), c.uniform);
    EXPECT_TRUE(a.html.HasUniformRotation(blocks));
    EXPECT_EQ(a.word.IsAcceptable(blocks), c.uniform && c.separateLines);
    EXPECT_TRUE(a.html.IsAcceptable(blocks));
  }

  // No block, or one at any turn, is uniform and has separate lines.
  a.SetAngle(0);
  TextBlock turned = FramedBlock(0, 100, 50, 10, 45);
  EXPECT_TRUE(a.word.IsAcceptable({}));
  EXPECT_TRUE(a.spreadsheet.IsAcceptable({&turned}));
  // A third block meeting the first, not the second.
  TextBlock first = FramedBlock(0, 100, 50, 10);
  TextBlock second = FramedBlock(0, 80, 50, 10);
  TextBlock third = FramedBlock(60, 95, 50, 10);
  EXPECT_TRUE(a.word.HasSeparateLines({&first, &second}));
  EXPECT_FALSE(a.word.HasSeparateLines({&first, &second, &third}));
}

}  // namespace
}  // namespace cell_text_param_analyser_test
}  // namespace Core
