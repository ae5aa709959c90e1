// The table model on trees built by hand: a 2 x 2 table of rows whose top-right cell holds a nested
// table and whose bottom-left cell has no text, cells sharing drawing identifiers; the cell borders.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/column.h"
#include "core/analysis/tables/each_side_params_border.h"
#include "core/analysis/tables/layers_builder.h"
#include "core/analysis/tables/make_cell_border.h"
#include "core/analysis/tables/one_param_border.h"
#include "core/analysis/tables/row.h"
#include "core/analysis/tables/table.h"
#include "core/analysis/tables/tests/table_blocks.h"
#include "core/analysis/tables/tests/table_tree_dump.h"
#include "core/analysis/text/tests/text_pages.h"

namespace Core {
namespace table_model_test {
namespace {

using AnalysisTest::Box;
using AnalysisTest::FramedBlock;

// Both are released through their bases.
static_assert(std::has_virtual_destructor_v<CellBorder>);
static_assert(std::has_virtual_destructor_v<LayersBuilder<int>>);

// Coordinates go left, top, right, bottom with y growing upwards, so top is the larger of the two
// heights. A cell made without a border has a null one, and the tree dump then writes no border
// part for it.
std::shared_ptr<Cell> MakeCell(float left, float top, float right, float bottom, const ElementIds& ids,
                               std::shared_ptr<CellBorder> border = nullptr) {
  return std::make_shared<Cell>(Math::Rectangle(left, top, right, bottom), ids, std::move(border), CellBackground{});
}

// Holds its own shared pointer to each node, next to the ones the tree itself holds. A case can
// reach a node directly, but a node dropped from its parent lives on until this struct lets go of
// it too.
struct Tree {
  std::shared_ptr<Table> table;
  std::shared_ptr<Row> top, bottom;
  std::shared_ptr<Cell> topLeft, topRight, bottomLeft, bottomRight, nestedCell;
  std::shared_ptr<Table> nested;
};

// Rows 10..210 wide, 200..150 and 150..100 high; identifiers 1 to 5 on the cells (2 and 3 shared),
// 6 on the nested table's outline, 7 on its cell, 8 on the outer table's outline.
Tree MakeTree() {
  Tree t;
  t.table = std::make_shared<Table>(Math::Point(10, 200));
  t.table->GetElementIds() = {8};
  t.top = std::make_shared<Row>(Math::Rectangle(10, 200, 210, 150));
  t.bottom = std::make_shared<Row>(Math::Rectangle(10, 150, 210, 100));
  t.topLeft = MakeCell(10, 200, 110, 150, {1, 2});
  t.topRight = MakeCell(110, 200, 210, 150, {2, 3});
  t.bottomLeft = MakeCell(10, 150, 110, 100, {1, 4});
  t.bottomRight = MakeCell(110, 150, 210, 100, {3, 5});
  // A block is given by left, top, width and height: this one covers x 20 to 50 and y 180 to 190.
  t.topLeft->GetTextBlocks().push_back(FramedBlock(20, 190, 30, 10));
  t.topRight->GetTextBlocks().push_back(FramedBlock(115, 195, 20, 4));
  t.bottomRight->GetTextBlocks().push_back(FramedBlock(120, 140, 40, 10));
  // The nested table is never fitted to its cell here, so its rectangle stays the single point
  // 150,190 while its cell is 50 wide and 30 high.
  t.nested = std::make_shared<Table>(Math::Point(150, 190));
  t.nested->GetElementIds() = {6};
  t.nestedCell = MakeCell(150, 190, 200, 160, {7});
  t.nestedCell->GetTextBlocks().push_back(FramedBlock(155, 185, 10, 10));
  t.nested->AddChild(t.nestedCell);
  // A nested table hangs in the cell's own list and is not a child of the cell. That is why the
  // walks over children pass it by.
  t.topRight->GetNested().push_back(t.nested);
  t.top->AddChild(t.topLeft);
  t.top->AddChild(t.topRight);
  t.bottom->AddChild(t.bottomLeft);
  t.bottom->AddChild(t.bottomRight);
  t.table->AddChild(t.top);
  t.table->AddChild(t.bottom);
  return t;
}

TEST(TableModelTest, ChildrenAreGivenByIndexAndNoneAtOrPastTheCount) {
  const Tree t = MakeTree();
  EXPECT_EQ(t.table->GetChildCount(), 2u);
  EXPECT_EQ(t.table->GetChild(0), t.top);
  EXPECT_EQ(t.table->GetChild(1), t.bottom);
  EXPECT_EQ(t.table->GetChild(2), nullptr);
  EXPECT_EQ(t.table->GetChild(7), nullptr);
  // A cell has no children, even when it holds text or nested tables, so index 0 is already past
  // the end.
  EXPECT_EQ(t.topLeft->GetChild(0), nullptr);
}

TEST(TableModelTest, CellsAreCollectedInTreeOrderWithoutEnteringNestedTables) {
  Tree t = MakeTree();
  const std::vector<Cell*> expected = {t.topLeft.get(), t.topRight.get(), t.bottomLeft.get(), t.bottomRight.get()};
  std::vector<Cell*> cells;
  t.table->CollectCells(cells);
  EXPECT_EQ(cells, expected);
  cells.clear();
  t.table->CollectCellsAgain(cells);
  EXPECT_EQ(cells, expected);

  Item::CellParents parents;
  // The null is the parent handed to the table itself. Each cell ends up mapped to the row that
  // directly holds it, and neither the rows nor the table get an entry.
  t.table->CollectCellParents(parents, nullptr);
  const Item::CellParents expectedParents = {{t.topLeft.get(), t.top.get()},
                                             {t.topRight.get(), t.top.get()},
                                             {t.bottomLeft.get(), t.bottom.get()},
                                             {t.bottomRight.get(), t.bottom.get()}};
  EXPECT_EQ(parents, expectedParents);

  // Cell rectangles do take the nested ones, each after its cell.
  std::vector<Math::Rectangle> rects;
  t.table->CollectCellRects(rects);
  std::string boxes;
  // Boxes are written left, bottom, right, top, which is not the order the rectangles are built
  // in: MakeCell(10, 200, 110, 150) reads back as 10,150,110,200.
  for (const auto& rect : rects) boxes += Box(rect) + " ";
  EXPECT_EQ(boxes, "10,150,110,200 110,150,210,200 150,160,200,190 10,100,110,150 110,100,210,150 ");
}

TEST(TableModelTest, TextIsFoundInAnyCellAndBoundByTheBlocksOutlinesOnThePage) {
  Tree t = MakeTree();
  EXPECT_TRUE(t.table->HasText());
  EXPECT_TRUE(t.top->HasText());
  EXPECT_FALSE(t.bottomLeft->HasText());
  // With no blocks there is nothing to bound, and the result is the default rectangle, not the
  // cell's own.
  EXPECT_EQ(t.bottomLeft->GetTextBound(), Math::Rectangle());
  // A table whose only text sits in a nested table has none of its own.
  t.topLeft->GetTextBlocks().clear();
  t.topRight->GetTextBlocks().clear();
  t.bottomRight->GetTextBlocks().clear();
  EXPECT_FALSE(t.table->HasText());

  Cell cell(Math::Rectangle(0, 200, 100, 100), {}, nullptr, CellBackground{});
  cell.GetTextBlocks().push_back(FramedBlock(20, 190, 30, 10));
  EXPECT_EQ(Box(cell.GetTextBound()), "20,180,50,190");
  cell.GetTextBlocks().push_back(FramedBlock(60, 170, 20, 5));
  // Turned by 90 degrees about the page origin: the frame at x 170..180, y -25..-20 lies at
  // x 20..25, y 170..180 on the page.
  cell.GetTextBlocks().push_back(FramedBlock(170, -20, 10, 5, 90));
  // The second block covers x 60 to 80 and y 165 to 170, which sets the right and bottom edges.
  // The turned block falls inside that union; taken without its turn it would stretch the box to x
  // 180 and y -25.
  EXPECT_EQ(Box(cell.GetTextBound()), "20,165,80,190");
}

TEST(TableModelTest, FitToCellsGivesTheUnionOfTheCellsAndANewTableIsEmptyAtItsCorner) {
  Table one(Math::Point(40, 300));
  EXPECT_EQ(Box(one.GetRect()), "40,300,40,300");
  EXPECT_TRUE(one.GetRect().IsEmpty());
  // No cells: the rectangle stays.
  one.FitToCells();
  EXPECT_EQ(Box(one.GetRect()), "40,300,40,300");
  // The row's rectangle is deliberately unrelated to its cell. The fitted box 40,280,90,300 leaves
  // it out, so only cells count towards the union.
  auto row = std::make_shared<Row>(Math::Rectangle(0, 0, 1, 1));
  row->AddChild(MakeCell(40, 300, 90, 280, {}));
  one.AddChild(row);
  one.FitToCells();
  EXPECT_EQ(Box(one.GetRect()), "40,280,90,300");

  Tree t = MakeTree();
  t.table->FitToCells();
  EXPECT_EQ(Box(t.table->GetRect()), "10,100,210,200");

  // Columns hold cells the same way.
  Table byColumns(Math::Point(0, 50));
  // Two cells stacked at 30 to 50 and 0 to 30 give the full height of 0 to 50.
  auto column = std::make_shared<Column>(Math::Rectangle(0, 50, 20, 0));
  column->AddChild(MakeCell(0, 50, 20, 30, {}));
  column->AddChild(MakeCell(0, 30, 20, 0, {}));
  byColumns.AddChild(column);
  byColumns.FitToCells();
  EXPECT_EQ(Box(byColumns.GetRect()), "0,0,20,50");
}

TEST(TableModelTest, IdentifiersAreGatheredOnceAndNestedTablesOnlyWhenAsked) {
  Tree t = MakeTree();
  ElementIds flat;
  // The outer outline's 8 is included even without nested tables, while 6 and 7 are left out.
  // Identifiers 1, 2 and 3 each sit on two cells and appear once, because the result is a set.
  t.table->CollectElementIds(flat, false);
  EXPECT_EQ(flat, (ElementIds{1, 2, 3, 4, 5, 8}));
  ElementIds deep;
  t.table->CollectElementIds(deep, true);
  EXPECT_EQ(deep, (ElementIds{1, 2, 3, 4, 5, 6, 7, 8}));
  ElementIds ofCell;
  t.topRight->CollectElementIds(ofCell, true);
  // 2 and 3 are the cell's own, 6 comes from the nested table's outline and 7 from the cell inside
  // it.
  EXPECT_EQ(ofCell, (ElementIds{2, 3, 6, 7}));

  // The cells' identifiers only: not the table's outline, not the nested table's.
  EXPECT_TRUE(t.table->GetAllElementIds().empty());
  // The table's gathered set is not kept up while cells are added: it is empty until this call, so
  // anything that reads it has to come after.
  t.table->GatherElementIds();
  EXPECT_EQ(t.table->GetAllElementIds(), (ElementIds{1, 2, 3, 4, 5}));
  Table empty(Math::Point(0, 0));
  empty.GatherElementIds();
  EXPECT_TRUE(empty.GetAllElementIds().empty());

  // Merging is a union into the receiving cell: {1, 4} and {7} give {1, 4, 7}.
  t.bottomLeft->MergeElementIds(*t.nestedCell);
  EXPECT_EQ(t.bottomLeft->GetElementIds(), (ElementIds{1, 4, 7}));
  // Zero stands for no anchor, and nothing done to the table so far has set one.
  EXPECT_EQ(t.table->GetAnchor(), 0u);
}

TEST(TableModelTest, DrawingsWhoseAddressesShareTheirLowHalfKeepTwoIdentifiers) {
  // These addresses are only numbers and point at no object, so the identifier has to be made
  // without reading through the pointer. Both end in 0x00000040; cut to 32 bits they would be
  // equal and the set would hold one entry.
  const auto* first = reinterpret_cast<const PageElement*>(std::uintptr_t{0x100000040});
  const auto* second = reinterpret_cast<const PageElement*>(std::uintptr_t{0x200000040});
  const ElementIds ids = {ElementIdOf(first), ElementIdOf(second)};
  EXPECT_EQ(ids.size(), 2u);
}

TEST(TableModelTest, ReleasingATableLeavesCellsHeldElsewhereWithTheirContents) {
  Tree t = MakeTree();
  auto border = MakeCellBorder({true, 0xff0000, 1}, {true, 0xff0000, 1}, {true, 0xff0000, 1}, {true, 0xff0000, 1});
  // Only the row's child is replaced. The struct's bottomRight still points at the old cell, so
  // the new cell is held by the row alone.
  t.bottom->GetChildren()[1] = MakeCell(110, 150, 210, 100, {3, 5}, border);
  // Watches the border without holding it. Once the local pointer is reset, the new cell is the
  // only holder, and the border must go when that cell goes.
  const std::weak_ptr<CellBorder> sharedBorder = border;
  border.reset();
  // The only strong pointer taken out of the tree; the nested table is reached through this cell.
  const std::shared_ptr<Cell> kept = t.topRight;
  const std::weak_ptr<Cell> released = t.topLeft;
  const std::weak_ptr<Table> nested = t.nested;
  t = Tree{};  // the table and every other holder go
  EXPECT_TRUE(released.expired());
  EXPECT_TRUE(sharedBorder.expired());
  EXPECT_EQ(kept->GetTextBlocks().size(), 1u);
  EXPECT_EQ(kept->GetElementIds(), (ElementIds{2, 3}));
  // The nested table outlives the outer one because the kept cell still owns it, together with its
  // own cell.
  ASSERT_FALSE(nested.expired());
  EXPECT_EQ(nested.lock()->GetChildCount(), 1u);
}

TEST(TableModelTest, AFourSidedBorderIsOneRecordWhenTheSidesLookTheSame) {
  const BorderParams hidden{false, 0, 0};
  const BorderParams hiddenRed{false, 0xff0000, 2};
  const BorderParams black{true, 0x000000, 1};
  const BorderParams thicker{true, 0x000000, 1.5f};
  const BorderParams blue{true, 0x0000ff, 1};
  struct Case {
    const char* name;
    BorderParams left, top, right, bottom;
    bool oneRecord;
  };
  const Case cases[] = {
      {"all hidden, whatever their colour and width", hiddenRed, hidden, hidden, hiddenRed, true},
      {"all the same visible side", black, black, black, black, true},
      {"one side wider", black, black, thicker, black, false},
      {"one side of another colour", black, blue, black, black, false},
      {"one side hidden", black, black, black, hidden, false},
      {"hidden left, visible others", hidden, black, black, black, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto border = MakeCellBorder(c.left, c.top, c.right, c.bottom);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(dynamic_cast<const OneParamBorder*>(border.get()) != nullptr, c.oneRecord);
    // Sides are numbered 0 left, 1 top, 2 right, 3 bottom, in the order of MakeCellBorder's
    // arguments. In the all-hidden case the single record still reports the left side's colour
    // 0xff0000 and width 2, although it is not visible.
    const BorderParams* sides[] = {&c.left, &c.top, &c.right, &c.bottom};
    for (int side = 0; side < 4; ++side) {
      // One record stands for all sides with the left side's values.
      const BorderParams& expected = c.oneRecord ? c.left : *sides[side];
      EXPECT_EQ(border->IsVisible(side), expected.visible) << side;
      EXPECT_EQ(border->GetColour(side), expected.colour) << side;
      EXPECT_EQ(border->GetWidth(side), expected.width) << side;
      EXPECT_EQ(border->GetParams(side)->colour, expected.colour) << side;
    }
  }
}

TEST(TableModelTest, ABorderAskedForASideThatIsNoneIsHiddenAndGivesTheLeftRecord) {
  const EachSideParamsBorder border({true, 0x112233, 1}, {true, 0x445566, 2}, {false, 0, 0}, {true, 0x778899, 3});
  // Valid sides are 0 to 3; these are the first numbers past either end and one further on.
  for (const int side : {4, 5, -1}) {
    SCOPED_TRACE(side);
    EXPECT_FALSE(border.IsVisible(side));
    EXPECT_EQ(border.GetColour(side), 0);
    EXPECT_EQ(border.GetWidth(side), 0.0f);
    // This compares pointers, so the left record itself comes back, with its visible colour
    // 0x112233, while the getters above answer hidden, 0 and 0. Whoever reads through GetParams
    // must know that the side is in range.
    EXPECT_EQ(border.GetParams(side), border.GetParams(0));
  }
  EXPECT_EQ(border.GetColour(3), 0x778899);
  // A border made without arguments has four hidden sides of no colour and no width.
  const EachSideParamsBorder blank;
  for (int side = 0; side < 4; ++side) {
    EXPECT_FALSE(blank.IsVisible(side));
    EXPECT_EQ(blank.GetColour(side), 0);
    EXPECT_EQ(blank.GetWidth(side), 0.0f);
  }
  // The single-record border does not look at the side number, so 9 gives its colour where the
  // four-sided one would give 0.
  const OneParamBorder one({true, 0xabcdef, 0.5f});
  EXPECT_EQ(one.GetColour(9), 0xabcdef);
}

TEST(TableModelTest, TheTreeDumpWritesOneLinePerItemWithNestedTablesAfterTheirCell) {
  Tree t = MakeTree();
  // Needed for the first line of the dump: unfitted, the outer table would print as the point
  // 10,200,10,200. The nested table is left unfitted and does print as a point.
  t.table->FitToCells();
  // The dump writes the sides left, top, right, bottom as colour@width, with a dash for a hidden
  // one. This cell has no blocks, so its line carries no text part.
  t.bottomLeft =
      MakeCell(10, 150, 110, 100, {}, MakeCellBorder({true, 0, 1}, {true, 0, 1}, {false, 0, 0}, {true, 0xff, 0.5f}));
  t.bottomLeft->SetBackground({true, 0xffff00, 3});
  // Assigning the struct's pointer does not touch the tree; the row's child has to be swapped as
  // well for the dump to see the new cell.
  t.bottom->GetChildren()[0] = t.bottomLeft;
  EXPECT_EQ(AnalysisTest::DumpTableTree(*t.table),
            "table 10,100,210,200\n"
            "  row 10,150,210,200\n"
            "    cell 10,150,110,200 text \"\"\n"
            "    cell 110,150,210,200 text \"\"\n"
            "      nested table 150,190,150,190\n"
            "        cell 150,160,200,190 text \"\"\n"
            "  row 10,100,210,150\n"
            "    cell 10,100,110,150 border 000000@1 000000@1 - 0000ff@0.5 background ffff00\n"
            "    cell 110,100,210,150 text \"\"\n");
}

}  // namespace
}  // namespace table_model_test
}  // namespace Core
