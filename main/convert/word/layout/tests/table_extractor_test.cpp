// The Word table grid over hand-made found tables: vertical merges of cells over several rows,
// borders by side under the page's turn, and where a turned cell text sits across its cell.

#include "main/convert/word/layout/table_extractor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "main/convert/preprocessing/classify/build_page_transform.h"
#include "main/convert/tests/found_table.h"

namespace word_table_extractor_test {
namespace {

using Converter::Preprocessing::BuildPageTransform;
using Converter::WordConverter::ClassifyCellText;
using Converter::WordConverter::TableExtractor;
using Converter::WordConverter::TableObject;
using Converter::WordConverter::TextObject;
using ConverterFixtures::FoundTable;
using ConverterFixtures::NumberedBorder;

// One text object per block, upright, with one line.
std::shared_ptr<TextObject> MakeText(const Core::TextBlock& block, const Core::PhraseIterator&,
                                     const Core::PhraseIterator&, const Math::Matrix&, int,
                                     const Converter::Preprocessing::LinkRecords&) {
  Converter::Preprocessing::TextObject::Placement placement;
  const Math::Point origin = block.GetOrigin();
  placement.bounds = Math::Rectangle(origin.x, origin.y, origin.x + 1, origin.y + 1);
  auto text = std::make_shared<TextObject>(placement);
  text->AddLine({});
  return text;
}

// One unit per point, y mirrored, on a 400 x 400 page.
std::shared_ptr<TableObject> Grid(FoundTable& found, int rotation = 0) {
  TableExtractor extractor(MakeText);
  const Math::Matrix transform = BuildPageTransform(1.0f, rotation, Math::Rectangle(0, 400, 400, 0), true, 1.0f);
  return extractor.CreateTableObject(*found.table, transform, rotation, nullptr);
}

TEST(WordTableExtractor, ACellOverThreeRowsBecomesAVerticalMerge) {
  FoundTable found;
  const Core::CellBackground yellow{true, 0xFFFF00, 1};
  Core::Cell& tall = found.Add(0, 400, 100, 310, NumberedBorder(), yellow);
  tall.GetTextBlocks().emplace_back(Math::Point(10, 390), 50.0f, 0.0f, false);
  for (int r = 0; r < 3; ++r) found.Add(100, 400.0f - 30 * r, 200, 370.0f - 30 * r, NumberedBorder());
  const auto grid = Grid(found);
  ASSERT_TRUE(grid);
  ASSERT_EQ(grid->grid.size(), 3u);
  const auto& first = grid->grid[0][0];
  ASSERT_TRUE(first);
  EXPECT_EQ(first->mergeMark, 1);
  EXPECT_EQ(first->rowSpan, 3);
  EXPECT_EQ(first->columnSpan, 1);
  EXPECT_EQ(first->texts.size(), 1u);
  EXPECT_EQ(first->borders[Converter::Preprocessing::kTopSide].present, 1);
  EXPECT_EQ(first->borders[Converter::Preprocessing::kBottomSide].present, 0);
  EXPECT_EQ(first->hasBackground, 1);
  EXPECT_EQ(first->backgroundColour, 0xFFFF00);
  for (std::size_t row = 1; row < 3; ++row) {
    const auto& below = grid->grid[row][0];
    ASSERT_TRUE(below) << row;
    EXPECT_EQ(below->mergeMark, 2) << row;
    EXPECT_EQ(below->columnSpan, 1) << row;
    EXPECT_TRUE(below->texts.empty()) << row;
    EXPECT_EQ(below->hasBackground, 1) << row;
    EXPECT_EQ(below->borders[Converter::Preprocessing::kLeftSide].present, 1) << row;
    EXPECT_EQ(below->borders[Converter::Preprocessing::kTopSide].present, 0) << row;
    // Only the lowest carries the bottom.
    EXPECT_EQ(below->borders[Converter::Preprocessing::kBottomSide].present, row == 2 ? 1 : 0) << row;
  }
  // A cell of one row is not merged and gets all its sides (the hidden one stays hidden).
  for (std::size_t row = 0; row < 3; ++row) {
    const auto& single = grid->grid[row][1];
    ASSERT_TRUE(single) << row;
    EXPECT_EQ(single->mergeMark, 0) << row;
    EXPECT_EQ(single->rowSpan, 1) << row;
    const auto& sides = single->borders;
    EXPECT_EQ(sides[0].present + sides[1].present + sides[3].present, 3) << row;
    EXPECT_EQ(sides[2].present, 0) << row;
    EXPECT_FLOAT_EQ(sides[3].width, 4) << row;
  }
}

TEST(WordTableExtractor, BordersComeFromTheSideThePageTurnBringsThere) {
  struct Case {
    int rotation;
    // The found side written as the cell's left, top, right and bottom.
    int left, top, right, bottom;
  };
  // A quarter turn clockwise brings the page's bottom to the left, its left to the top.
  for (const Case& c : {Case{0, 0, 1, 2, 3}, Case{90, 3, 0, 1, 2}, Case{180, 2, 3, 0, 1}, Case{270, 1, 2, 3, 0},
                        Case{-90, 1, 2, 3, 0}}) {
    FoundTable found;
    found.Add(0, 400, 100, 300, NumberedBorder());
    const auto grid = Grid(found, c.rotation);
    ASSERT_TRUE(grid && !grid->grid.empty() && grid->grid[0][0]) << c.rotation;
    const auto& sides = grid->grid[0][0]->borders;
    const int expected[4] = {c.left, c.top, c.right, c.bottom};
    for (int side = 0; side < 4; ++side) {
      EXPECT_EQ(sides[side].colour, expected[side] + 1) << c.rotation << " side " << side;
      EXPECT_FLOAT_EQ(sides[side].width, static_cast<float>(expected[side] + 1)) << c.rotation << " side " << side;
      EXPECT_EQ(sides[side].present, expected[side] == 2 ? 0 : 1) << c.rotation << " side " << side;
    }
  }
  // A turn that is no quarter turn reads as upright.
  for (int side = 0; side < 4; ++side) EXPECT_EQ(TableExtractor::SourceSide(side, 45), side);
}

TEST(WordTableExtractor, EdgesOutsideTheGridKeepTheCellInsideIt) {
  // A 2 x 2 grid, and a found cell whose lower and right edges are none of its boundaries.
  FoundTable found;
  found.Add(0, 400, 100, 300, NumberedBorder());
  found.Add(100, 400, 200, 350);
  found.Add(100, 350, 200, 300);
  const auto grid = Grid(found);
  ASSERT_TRUE(grid);
  TableExtractor extractor(MakeText);
  const Math::Matrix transform = BuildPageTransform(1.0f, 0, Math::Rectangle(0, 400, 400, 0), true, 1.0f);
  // Last row and column not found: they are the number of boundaries.
  Core::Cell outside(Math::Rectangle(0, 400, 100, 250), Core::ElementIds(), NumberedBorder(), {});
  extractor.FillCell(*grid, outside, {0, 3, 0, 3}, transform, 0);
  const auto& first = grid->grid[0][0];
  EXPECT_EQ(first->rowSpan, 2);
  EXPECT_EQ(first->columnSpan, 2);
  EXPECT_EQ(grid->grid[1][0]->mergeMark, 2);
  EXPECT_EQ(grid->grid.size(), 2u);
}

TEST(WordTableExtractor, TurnedTextIsPlacedAgainstItsEdgeOrInTheMiddle) {
  // The cell from y 0 to 100 (page space, y up); texts 20 long.
  const Math::Rectangle cell(0, 100, 10, 0);
  struct Case {
    const char* name;
    float textTop;
    int angle;
    int code;
  };
  const Case cases[] = {
      {"centred", 60, -90, 2},
      {"centred at 90", 60, 90, 2},
      {"close to the top, read upwards", 95, -90, 1},
      {"close to the top at 270", 95, 270, 1},
      {"close to the top, read downwards", 95, 90, 0},
      {"close to the bottom, read downwards", 25, 90, 1},
      {"close to the bottom at -270", 25, -270, 1},
      {"close to the bottom, read upwards", 25, -90, 0},
      // More than half its height from the top: not against the edge.
      {"near the top but not at it", 85, -90, 0},
      {"close to the top, upright", 95, 0, 0},
  };
  for (const Case& c : cases) {
    const Math::Rectangle text(2, c.textTop, 8, c.textTop - 20);
    EXPECT_EQ(ClassifyCellText(cell, text, c.angle), c.code) << c.name;
  }
  // Small text far from both edges counts as centred even when one gap is much larger.
  EXPECT_EQ(ClassifyCellText(cell, Math::Rectangle(2, 64, 8, 60), -90), 2);
}

TEST(WordTableExtractor, OnlyTurnedSingleSpanTextsGetAPlacement) {
  TableExtractor extractor(MakeText);
  Core::Cell found(Math::Rectangle(0, 100, 10, 0), Core::ElementIds(), nullptr, {});
  const Core::TextBlock block(Math::Point(0, 0), 10.0f, 0.0f, false);
  Converter::Preprocessing::TextObject::Placement placement;
  placement.rotation = -90;
  // A first line of two spans keeps its own value; so do an upright text and one without lines.
  auto split = std::make_shared<TextObject>(placement);
  Converter::Preprocessing::TextLine line;
  line.alignment = 7;
  line.spans = {{0, 1, {}}, {2, 1, {}}};
  split->AddLine(line);
  extractor.OnCellText(found, block, split);
  EXPECT_EQ(split->lines.front().alignment, 7);
  placement.rotation = 0;
  auto upright = std::make_shared<TextObject>(placement);
  line.spans.clear();
  upright->AddLine(line);
  extractor.OnCellText(found, block, upright);
  EXPECT_EQ(upright->lines.front().alignment, 7);
  placement.rotation = -90;
  auto empty = std::make_shared<TextObject>(placement);
  extractor.OnCellText(found, block, empty);
  EXPECT_TRUE(empty->lines.empty());
  extractor.OnCellText(found, block, nullptr);
}

}  // namespace
}  // namespace word_table_extractor_test
