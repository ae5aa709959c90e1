// The spreadsheet table grid over hand-made found tables: boundaries from distinct edge values,
// spans, the split under slanted text, borders by side under page rotation, reading order of a
// cell's texts, and the bound on grid size.

#include "main/convert/excel/table_extractor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "main/convert/preprocessing/classify/build_page_transform.h"
#include "main/convert/tests/found_table.h"

namespace excel_table_extractor_test {
namespace {

using Converter::ExcelConverter::TableExtractor;
using Converter::ExcelConverter::TableObject;
using Converter::ExcelConverter::TextObject;
using Converter::Preprocessing::BuildPageTransform;
using Converter::Preprocessing::CellIndices;
using ConverterFixtures::FoundTable;

// Text objects carry the block's angle and its origin as their box; the box order is what the
// reading order reads.
std::shared_ptr<TextObject> MakeText(const Core::TextBlock& block, const Core::PhraseIterator&,
                                     const Core::PhraseIterator&, const Math::Matrix&, int,
                                     const Converter::Preprocessing::LinkRecords&) {
  auto text = std::make_shared<TextObject>();
  text->angle = block.GetAngle();
  const Math::Point origin = block.GetOrigin();
  text->box = Math::Rectangle(origin.x, origin.y, origin.x + 1, origin.y + 1);
  return text;
}

void AddBlock(Core::Cell& cell, float angle, Math::Point origin = {}) {
  cell.GetTextBlocks().emplace_back(origin, 10.0f, angle, false);
}

// Identity scale (one unit per point), y mirrored, on a 400 x 400 page.
Math::Matrix PointTransform(int rotation = 0) {
  return BuildPageTransform(1.0f, rotation, Math::Rectangle(0, 400, 400, 0), true, 1.0f);
}

std::shared_ptr<TableObject> Grid(FoundTable& found, int rotation = 0) {
  TableExtractor extractor(MakeText);
  return extractor.CreateTableObject(*found.table, PointTransform(rotation), rotation, nullptr);
}

TEST(ExcelTableExtractor, BuildsBoundariesAndSpansOfAMergedHeader) {
  // Three columns of 100, a header over all three, then three rows of cells (y up on the page).
  FoundTable found;
  found.Add(0, 400, 300, 370);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) found.Add(100.0f * c, 370.0f - 30 * r, 100.0f * (c + 1), 340.0f - 30 * r);
  }
  const auto grid = Grid(found);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->rowBoundaries, (std::vector<float>{0, 30, 60, 90, 120}));
  EXPECT_EQ(grid->columnBoundaries, (std::vector<float>{0, 100, 200, 300}));
  EXPECT_EQ(grid->rowCount, 4);
  EXPECT_EQ(grid->columnCount, 3);
  EXPECT_EQ(grid->bounds, Math::Rectangle(0, 0, 300, 120));
  ASSERT_EQ(grid->grid.size(), 4u);
  ASSERT_TRUE(grid->grid[0][0]);
  EXPECT_EQ(grid->grid[0][0]->columnSpan, 3);
  EXPECT_EQ(grid->grid[0][0]->rowSpan, 1);
  EXPECT_FALSE(grid->grid[0][1]);
  EXPECT_FALSE(grid->grid[0][2]);
  for (int r = 1; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      ASSERT_TRUE(grid->grid[r][c]) << r << "," << c;
      EXPECT_EQ(grid->grid[r][c]->columnSpan, 1);
    }
  }
  EXPECT_EQ(TableExtractor::GetCellRect(*grid, CellIndices{1, 2, 0, 3}), Math::Rectangle(0, 30, 300, 60));
  EXPECT_TRUE(TableExtractor::GetCellRect(*grid, CellIndices{1, 2, 0, 4}).IsEmpty());
}

TEST(ExcelTableExtractor, EdgesOneBitApartGiveTwoBoundaries) {
  FoundTable found;
  const float edge = 100.0f;
  const float next = std::nextafter(edge, 1000.0f);
  found.Add(0, 400, edge, 300);
  found.Add(next, 400, 200, 300);
  const auto grid = Grid(found);
  ASSERT_TRUE(grid);
  ASSERT_EQ(grid->columnBoundaries.size(), 4u);
  EXPECT_EQ(grid->columnCount, 3);
  EXPECT_GT(grid->columnBoundaries[2], grid->columnBoundaries[1]);
  EXPECT_EQ(grid->columnBoundaries[2] - grid->columnBoundaries[1], next - edge);
  ASSERT_TRUE(grid->grid[0][0] && grid->grid[0][2]);
  EXPECT_FALSE(grid->grid[0][1]);  // the zero-width column
}

TEST(ExcelTableExtractor, LaterCellAtOnePositionStays) {
  FoundTable found;
  Core::CellBackground red{true, 0xFF0000, 1};
  Core::CellBackground blue{true, 0x0000FF, 2};
  found.Add(0, 400, 100, 300, {}, red);
  found.Add(0, 400, 100, 300, {}, blue);
  const auto grid = Grid(found);
  ASSERT_TRUE(grid && grid->grid[0][0]);
  EXPECT_EQ(grid->grid[0][0]->hasBackground, 1);
  EXPECT_EQ(grid->grid[0][0]->backgroundColour, 0x0000FF);
}

TEST(ExcelTableExtractor, SlantedSingleTextSplitsItsColumn) {
  struct Case {
    float angle;
    std::size_t columns;
  };
  for (const Case& c : {Case{45, 3}, Case{90, 2}, Case{-90, 2}, Case{0, 2}, Case{180, 3}, Case{270, 3}}) {
    FoundTable found;
    Core::Cell& slanted = found.Add(0, 400, 100, 350);
    AddBlock(slanted, c.angle);
    found.Add(0, 350, 100, 300);
    found.Add(100, 400, 200, 300);
    const auto grid = Grid(found);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->columnBoundaries.size(), c.columns + 1) << c.angle;
    if (c.columns == 3) {
      EXPECT_EQ(grid->columnBoundaries[1], 50.0f);
      EXPECT_EQ(grid->grid[0][0]->columnSpan, 2) << c.angle;
      EXPECT_EQ(grid->grid[1][0]->columnSpan, 2) << c.angle;
    }
  }
  // Two blocks, or a cell over two rows, split nothing.
  FoundTable two;
  Core::Cell& both = two.Add(0, 400, 100, 350);
  AddBlock(both, 45);
  AddBlock(both, 45, Math::Point(0, 5));
  two.Add(100, 400, 200, 350);
  EXPECT_EQ(Grid(two)->columnBoundaries.size(), 3u);
  FoundTable tall;
  AddBlock(tall.Add(0, 400, 100, 300), 45);
  tall.Add(100, 400, 200, 350);
  tall.Add(100, 350, 200, 300);
  EXPECT_EQ(Grid(tall)->columnBoundaries.size(), 3u);
}

TEST(ExcelTableExtractor, BordersFollowThePageRotation) {
  // Side records tell themselves apart by width: found side s is s + 1 points wide.
  const auto border = ConverterFixtures::NumberedBorder();
  struct Case {
    int rotation;
    int left, top, right, bottom;
  };
  for (const Case& c : {Case{0, 0, 1, 2, 3}, Case{90, 3, 0, 1, 2}, Case{180, 2, 3, 0, 1}, Case{270, 1, 2, 3, 0}}) {
    FoundTable found;
    found.Add(0, 400, 100, 300, border);
    const auto grid = Grid(found, c.rotation);
    ASSERT_TRUE(grid && grid->grid[0][0]) << c.rotation;
    const auto& sides = grid->grid[0][0]->borders;
    const int expected[4] = {c.left, c.top, c.right, c.bottom};
    for (int side = 0; side < 4; ++side) {
      const int source = expected[side];
      EXPECT_EQ(sides[side].colour, source + 1) << c.rotation << " side " << side;
      EXPECT_FLOAT_EQ(sides[side].width, static_cast<float>(source + 1)) << c.rotation << " side " << side;
      EXPECT_EQ(sides[side].present, source == 2 ? 0 : 1) << c.rotation << " side " << side;
    }
  }
}

TEST(ExcelTableExtractor, BorderWidthIsMappedToOutputUnits) {
  FoundTable found;
  found.Add(0, 400, 100, 300,
            std::make_shared<Core::EachSideParamsBorder>(
                Core::BorderParams{true, 0, 0.5f}, Core::BorderParams{true, 0, 0.5f}, Core::BorderParams{true, 0, 0.5f},
                Core::BorderParams{true, 0, 0.5f}));
  TableExtractor extractor(MakeText);
  const Math::Matrix cm = BuildPageTransform(0.0352777f, 0, Math::Rectangle(0, 400, 400, 0), true, 1.0f);
  const auto grid = extractor.CreateTableObject(*found.table, cm, 0, nullptr);
  ASSERT_TRUE(grid && grid->grid[0][0]);
  // Below the output unit and kept as mapped.
  EXPECT_NEAR(grid->grid[0][0]->borders[0].width, 0.5f * 0.0352777f, 1e-7);
}

TEST(ExcelTableExtractor, CellTextsComeInReadingOrderOfTheirAngle) {
  struct Case {
    float angle;
    std::vector<float> expectedLefts;
  };
  // Origins (left, top in output units through the identity-like transform).
  const std::vector<Math::Point> origins = {{20, 10}, {40, 30}, {0, 20}};
  for (const Case& c : {Case{90, {40, 20, 0}}, Case{-270, {40, 20, 0}}, Case{270, {0, 20, 40}}, Case{-90, {0, 20, 40}},
                        Case{0, {20, 0, 40}}, Case{180, {20, 0, 40}}}) {
    FoundTable found;
    Core::Cell& cell = found.Add(0, 400, 100, 300);
    for (const Math::Point& origin : origins) AddBlock(cell, c.angle, origin);
    // Keep the grid from splitting: a second block is always present, so no slanted split.
    const auto grid = Grid(found);
    ASSERT_TRUE(grid && grid->grid[0][0]);
    std::vector<float> lefts;
    for (const auto& text : grid->grid[0][0]->texts) lefts.push_back(text->box.left);
    EXPECT_EQ(lefts, c.expectedLefts) << c.angle;
  }
}

TEST(ExcelTableExtractor, TextsOfMixedAnglesFollowTheFirstOnesRule) {
  FoundTable found;
  Core::Cell& cell = found.Add(0, 400, 100, 300);
  // The first at 90 degrees: all by decreasing right edge, whatever their own angles.
  for (int i = 0; i < 40; ++i)
    AddBlock(cell, i == 0 ? 90.0f : (i % 3 == 0 ? 270.0f : 0.0f), Math::Point(i * 7 % 40, i));
  const auto grid = Grid(found);
  ASSERT_TRUE(grid && grid->grid[0][0]);
  const auto& texts = grid->grid[0][0]->texts;
  ASSERT_EQ(texts.size(), 40u);
  for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_GE(texts[i - 1]->box.right, texts[i]->box.right);
}

TEST(ExcelTableExtractor, OversizedGridIsWrittenAsAColumnOfText) {
  FoundTable found;
  // 1,001 distinct column edges: hatching, not a table.
  for (int i = 0; i < 1000; ++i) {
    Core::Cell& cell = found.Add(0.25f * i, 400, 0.25f * (i + 1), 390);
    if (i % 400 == 0) AddBlock(cell, 0, Math::Point(0.25f * i, 5));
  }
  const auto grid = Grid(found);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->columnCount, 1);
  EXPECT_EQ(grid->rowCount, 3);
  ASSERT_EQ(grid->grid.size(), 3u);
  for (const auto& row : grid->grid) {
    ASSERT_EQ(row.size(), 1u);
    ASSERT_TRUE(row[0]);
    EXPECT_EQ(row[0]->texts.size(), 1u);
  }
  EXPECT_EQ(grid->rowBoundaries.size(), 4u);
  // At the bound it is still a grid.
  FoundTable bound;
  for (int i = 0; i < 999; ++i) bound.Add(0.25f * i, 400, 0.25f * (i + 1), 390);
  EXPECT_EQ(Grid(bound)->columnCount, 999);
}

TEST(ExcelTableExtractor, TableWithoutCellsHasAnEmptyGrid) {
  FoundTable found;
  const auto grid = Grid(found);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->rowCount, -1);
  EXPECT_EQ(grid->columnCount, -1);
  EXPECT_TRUE(grid->grid.empty());
}

TEST(PageTransform, MapsTheTurnedCropBoxToTheOrigin) {
  struct Case {
    int rotation;
    Math::Point page;
    Math::Point output;
  };
  // A 200 x 100 crop box at (50, 20): 2 units per point, y down.
  const Math::Rectangle crop(50, 120, 250, 20);
  for (const Case& c :
       {Case{0, {50, 120}, {0, 0}}, Case{0, {250, 20}, {400, 200}}, Case{90, {50, 20}, {0, 0}},
        Case{90, {250, 120}, {200, 400}}, Case{180, {250, 20}, {0, 0}}, Case{270, {250, 120}, {0, 0}}}) {
    const Math::Matrix transform = BuildPageTransform(2.0f, c.rotation, crop, true, 1.0f);
    Math::Point point = c.page;
    transform.TransformPoint(point);
    EXPECT_NEAR(point.x, c.output.x, 1e-3) << c.rotation;
    EXPECT_NEAR(point.y, c.output.y, 1e-3) << c.rotation;
  }
}

}  // namespace
}  // namespace excel_table_extractor_test
