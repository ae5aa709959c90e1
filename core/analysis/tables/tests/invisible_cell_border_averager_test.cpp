// Undrawn edges between neighbouring cells moved into the gap between their texts: to its middle,
// onto a drawn border inside it, or to the middle shared by the rows whose gaps overlap; cells that
// differ in background or in their top and bottom borders keep their edges; on a page turned by 90
// the edges move in the upright frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/each_side_params_border.h"
#include "core/analysis/tables/invisible_cell_border_averager.h"
#include "core/analysis/tables/row.h"
#include "core/analysis/tables/table.h"
#include "core/analysis/tables/tests/table_blocks.h"
#include "core/analysis/text/tests/text_pages.h"

namespace Core {
namespace invisible_cell_border_averager_test {
namespace {

constexpr BorderParams kHidden{};
constexpr BorderParams kLine{true, 0, 1};

// A cell from left to right between bottom and top; `text` from text.first to text.second
// across (none when equal); its left and right sides drawn or not.
struct CellSpec {
  float left, right, bottom, top;
  std::pair<float, float> text;
  bool leftDrawn, rightDrawn;
  unsigned background = 0;
  float topWidth = 1;
};

std::shared_ptr<Table> MakeTable(const std::vector<CellSpec>& specs) {
  auto table = std::make_shared<Table>(Math::Point(0, 0));
  for (const CellSpec& s : specs) {
    auto row = std::make_shared<Row>(Math::Rectangle(s.left, s.top, s.right, s.bottom));
    const BorderParams top{true, 0, s.topWidth};
    auto cell = std::make_shared<Cell>(Math::Rectangle(s.left, s.top, s.right, s.bottom), ElementIds{},
                                       std::make_shared<EachSideParamsBorder>(s.leftDrawn ? kLine : kHidden, top,
                                                                              s.rightDrawn ? kLine : kHidden, kLine),
                                       CellBackground{s.background != 0, s.background, s.background != 0 ? 1 : -1});
    if (s.text.first != s.text.second) {
      cell->GetTextBlocks().push_back(
          AnalysisTest::FramedBlock(s.text.first, s.top - 5, s.text.second - s.text.first, 10));
    }
    row->AddChild(cell);
    table->AddChild(row);
  }
  return table;
}

// Every cell's left and right edge, in collection order.
std::string Edges(Table& table) {
  std::vector<Cell*> cells;
  table.CollectCells(cells);
  std::string out;
  for (const Cell* cell : cells) {
    out += (out.empty() ? "" : " ") + AnalysisTest::Number(cell->GetRect().left) + "-" +
           AnalysisTest::Number(cell->GetRect().right);
  }
  return out;
}

TEST(InvisibleCellBorderAveragerTest, UndrawnEdgesMoveIntoTheGapBetweenTheTexts) {
  struct Case {
    const char* name;
    std::vector<CellSpec> cells;
    std::string edges;
  };
  const Case cases[] = {
      {"to the middle of the gap",
       {{0, 100, 0, 20, {5, 40}, true, false}, {100, 200, 0, 20, {70, 190}, false, true}},
       "0-55 55-200"},
      {"onto a drawn border inside the gap (the smallest)",
       {{0, 100, 0, 20, {5, 40}, true, false},
        {100, 200, 0, 20, {70, 190}, false, true},
        {0, 60, 30, 50, {}, true, true},
        {60, 65, 30, 50, {}, true, true}},
       "0-60 60-200 0-60 60-65"},
      {"rows whose gaps overlap share the middle of the overlap; one apart keeps its own",
       {{0, 100, 40, 60, {5, 40}, true, false},
        {100, 200, 40, 60, {70, 190}, false, true},
        {0, 100, 20, 40, {5, 50}, true, false},
        {100, 200, 20, 40, {80, 190}, false, true},
        {0, 300, 0, 20, {5, 100}, true, false},
        {300, 400, 0, 20, {120, 390}, false, true}},
       "0-60 60-200 0-60 60-200 0-110 110-400"},
      {"empty cells: the gap runs from the left cell's left edge to the right cell's right edge",
       {{0, 100, 0, 20, {}, true, false}, {100, 200, 0, 20, {}, false, true}},
       "0-100 100-200"},
      {"other backgrounds are not paired",
       {{0, 100, 0, 20, {5, 40}, true, false, 0xff0000}, {100, 200, 0, 20, {70, 190}, false, true}},
       "0-100 100-200"},
      {"other top borders are not paired",
       {{0, 100, 0, 20, {5, 40}, true, false, 0, 2}, {100, 200, 0, 20, {70, 190}, false, true}},
       "0-100 100-200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto table = MakeTable(c.cells);
    InvisibleCellBorderAverager(table, 0).Run();
    EXPECT_EQ(Edges(*table), c.edges);
  }
}

TEST(InvisibleCellBorderAveragerTest, OnAPageTurnedByNinetyTheSidesAndEdgesAreUpright) {
  // Upright, the cells sit one above the other on the page: side 3 (bottom) faces the left
  // neighbour and side 1 (top) the right one.
  auto table = std::make_shared<Table>(Math::Point(0, 0));
  const auto border = [](bool bottom, bool top) {
    return std::make_shared<EachSideParamsBorder>(kLine, top ? kLine : kHidden, kLine, bottom ? kLine : kHidden);
  };
  auto lower =
      std::make_shared<Cell>(Math::Rectangle(0, 100, 20, 0), ElementIds{}, border(true, false), CellBackground{});
  auto upper =
      std::make_shared<Cell>(Math::Rectangle(0, 200, 20, 100), ElementIds{}, border(false, true), CellBackground{});
  table->AddChild(lower);
  table->AddChild(upper);
  InvisibleCellBorderAverager(table, 90).Run();
  // Empty cells: the gap is the whole of both, its middle where they already meet.
  EXPECT_EQ(AnalysisTest::Box(lower->GetRect()), "0,0,20,100");
  lower->GetTextBlocks().push_back(AnalysisTest::FramedBlock(5, 30, 10, 20));
  upper->GetTextBlocks().push_back(AnalysisTest::FramedBlock(5, 190, 10, 40));
  InvisibleCellBorderAverager(table, 90).Run();
  // The texts end at 30 and start at 150 going up the page: the edge moves to 90.
  EXPECT_EQ(AnalysisTest::Box(lower->GetRect()), "0,0,20,90");
  EXPECT_EQ(AnalysisTest::Box(upper->GetRect()), "0,90,20,200");
}

}  // namespace
}  // namespace invisible_cell_border_averager_test
}  // namespace Core
