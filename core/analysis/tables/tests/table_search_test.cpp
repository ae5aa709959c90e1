// Tables built from line grids made by hand, the cell backgrounds drawings give, and the steps of
// table search that the page fixtures reach only in part: the frame of a region, a long dangling
// line pruned back, and pieces put back into marked content.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/column.h"
#include "core/analysis/tables/dangling_ends.h"
#include "core/analysis/tables/each_side_params_border.h"
#include "core/analysis/tables/one_param_border.h"
#include "core/analysis/tables/row.h"
#include "core/analysis/tables/table_background_collectors.h"
#include "core/analysis/tables/table_background_from_lines.h"
#include "core/analysis/tables/table_background_from_rect.h"
#include "core/analysis/tables/table_frame.h"
#include "core/analysis/tables/table_grid_builder.h"
#include "core/analysis/tables/table_leftovers.h"
#include "core/analysis/tables/tests/grid_point_lists.h"
#include "core/analysis/tables/tests/table_tree_dump.h"
#include "core/analysis/tables/vector_image_points_extractor.h"
#include "core/analysis/text/tests/text_pages.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/color/color.h"
#include "core/content/color/color_space_pattern.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "graphics/geometry.h"

namespace Core {
namespace table_search_test {
namespace {

using AnalysisTest::Rect;
using AnalysisTest::Segment;

// One identifier shared by the hand-made lines, so a table built from several of them still knows
// just one drawing. It is 2 to the power 32, and its lower 32 bits are zero: narrowing it would
// turn it into 0.
constexpr ElementId kA = 0x100000000ull;

// The kinds of the tree: "table[row[column[cell] ...] ...]", a cell's nested tables in braces.
std::string Shape(const Item& item) {
  std::string out = dynamic_cast<const Table*>(&item)    ? "table"
                    : dynamic_cast<const Row*>(&item)    ? "row"
                    : dynamic_cast<const Column*>(&item) ? "column"
                                                         : "cell";
  // A cell is written without brackets, so a plain one is "cell" and one holding a table is
  // "cell{table[...]}". The early return keeps it out of the child loop below.
  if (const auto* cell = dynamic_cast<const Cell*>(&item)) {
    for (const auto& nested : cell->GetNested()) out += "{" + Shape(*nested) + "}";
    return out;
  }
  out += "[";
  for (std::size_t i = 0; i < item.GetChildCount(); ++i) out += (i ? " " : "") + Shape(*item.GetChild(i));
  return out + "]";
}

// What one run of the builder leaves: the top-level tables, an outline for each table made, nested
// ones included, and the regions that gave no table of their own, such as a lone rectangle or a
// frame round a table.
struct Built {
  std::vector<std::shared_ptr<Table>> tables;
  std::vector<TableGrid> outlines;
  std::vector<TableGrid> pending;
};

Built BuildTables(const std::vector<GridPointList>& lists, const TableBorders& borders = {},
                  const TableBackgrounds& backgrounds = {}) {
  TableGrid grid;
  std::vector<LooseLine> loose;
  // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and so cannot
  // stand in a function that returns one.
  EXPECT_TRUE(grid.BuildGrid(lists, loose, true));
  Built built;
  // The builder writes its results through the references it is given, so the grid must be
  // complete before this and the three lists must outlive the call.
  TableGridBuilder(grid, built.tables, built.outlines, built.pending, backgrounds, borders).Build();
  return built;
}

std::vector<GridPointList> Join(std::initializer_list<std::vector<GridPointList>> parts) {
  std::vector<GridPointList> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A 2 x 2 grid of ruled cells.
std::vector<GridPointList> TwoByTwo(float left, float bottom, float size) {
  // TwoByTwo(0, 0, 200) gives the outline 0 to 200 both ways, cut by a horizontal line at y 100
  // and a vertical one at x 100.
  const float half = size / 2;
  return {Rect(left, bottom, left + size, bottom + size, kA),
          Segment(left, bottom + half, left + size, bottom + half, kA),
          Segment(left + half, bottom, left + half, bottom + size, kA)};
}

TEST(TableGridBuilderTest, GridsBecomeRowsColumnsAndCellsCutAlongCrossingLines) {
  struct Case {
    const char* name;
    std::vector<GridPointList> lists;
    std::vector<std::string> shapes;
    std::size_t pending;
  };
  // In the third case the line at y 100 stops at x 150, where another line goes up from its end.
  // It is carried on to x 200, which makes two rows, and the upper one is then cut at 150. In the
  // fourth case nothing meets the free end, so the line cuts nothing. In the last, the line at x
  // 200 makes two columns and the smaller grid, at 250 to 350, lies wholly in the right one.
  const Case cases[] = {
      {"one rectangle is no table", {Rect(0, 0, 100, 100, kA)}, {}, 1},
      {"2 x 2: rows top first, the second column of each by wrapping",
       TwoByTwo(0, 0, 200),
       {"table[row[column[cell] column[cell]] row[column[cell] column[cell]]]"},
       0},
      {"a short line completed past its corner",
       {Rect(0, 0, 200, 200, kA), Segment(0, 100, 150, 100, kA), Segment(150, 100, 150, 200, kA)},
       {"table[row[column[cell] column[cell]] row[cell]]"},
       0},
      {"a short line that cannot be completed leaves one cell",
       {Rect(0, 0, 200, 200, kA), Segment(0, 100, 150, 100, kA)},
       {"table[cell]"},
       0},
      {"a frame round a table is no table; the table inside is built on its own",
       Join({{Rect(0, 0, 300, 300, kA)}, TwoByTwo(100, 100, 100)}),
       {"table[row[column[cell] column[cell]] row[column[cell] column[cell]]]"},
       1},
      {"lines inside a cell become a table nested in it",
       Join({{Rect(0, 0, 400, 200, kA), Segment(200, 0, 200, 200, kA)}, TwoByTwo(250, 50, 100)}),
       {"table[column[cell] column[cell{table[row[column[cell] column[cell]] row[column[cell] column[cell]]]}]]"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Built built = BuildTables(c.lists);
    std::vector<std::string> shapes;
    for (const auto& table : built.tables) shapes.push_back(Shape(*table));
    EXPECT_EQ(shapes, c.shapes);
    EXPECT_EQ(built.pending.size(), c.pending);
    // Every table made, nested ones too, leaves its outline.
    std::size_t made = built.tables.size();
    for (const auto& table : built.tables) {
      std::vector<Cell*> cells;
      table->CollectCells(cells);
      // Counts one level of nesting, which is as deep as these cases go; CollectCells does not
      // enter nested tables. The last case has one table with one nested in it, so two outlines
      // are expected.
      for (const Cell* cell : cells) made += cell->GetNested().size();
    }
    EXPECT_EQ(built.outlines.size(), made);
  }
}

TEST(TableGridBuilderTest, TablesFitTheirCellsAndKnowTheirDrawings) {
  const Built built = BuildTables(TwoByTwo(10, 20, 100));
  ASSERT_EQ(built.tables.size(), 1u);
  const Table& table = *built.tables[0];
  EXPECT_EQ(AnalysisTest::Box(table.GetRect()), "10,20,110,120");
  // The set is already filled although the case never calls GatherElementIds: the builder has done
  // it.
  EXPECT_EQ(table.GetAllElementIds(), ElementIds{kA});
  std::vector<Cell*> cells;
  // CollectCells is not const because it hands out cells that can be changed. The cast is allowed
  // since the table was not created const; only this reference is.
  const_cast<Table&>(table).CollectCells(cells);
  ASSERT_EQ(cells.size(), 4u);
  // Rows come top first, so the first cell is the top left one: x 10 to 60 and y 70 to 120, with
  // half the size being 50.
  EXPECT_EQ(AnalysisTest::Box(cells[0]->GetRect()), "10,70,60,120");
  EXPECT_EQ(cells[0]->GetElementIds(), ElementIds{kA});
}

BorderParams Line(int colour, float width) { return {true, colour, width}; }

// A vertical segment is given by its x and then its lower and upper y, a horizontal one by its y
// and then its left and right x. The four calls close the box with one look.
void AddBox(TableBorders& borders, float left, float bottom, float right, float top, BorderParams params) {
  borders.AddVertical({1, params, left, bottom, top});
  borders.AddVertical({1, params, right, bottom, top});
  borders.AddHorizontal({1, params, bottom, left, right});
  borders.AddHorizontal({1, params, top, left, right});
}

TEST(TableGridBuilderTest, CellBordersComeFromTheSegmentsOnTheirSides) {
  // Two cells side by side, meeting at x 100. The grid lines only decide where the cells are; how
  // their sides look comes from the separate border segments, so a line without a segment gives a
  // hidden side.
  const auto twoCells = std::vector<GridPointList>{Rect(0, 0, 200, 100, kA), Segment(100, 0, 100, 100, kA)};
  {
    SCOPED_TRACE("four equal sides: one record; a hidden side: one per side");
    TableBorders borders;
    // Boxes the left cell. The segment at x 100 is its right side and also the left side of the
    // cell next to it.
    AddBox(borders, 0, 0, 100, 100, Line(0xff0000, 1));
    // Top and bottom of the right cell. Nothing is added at x 200, so its right side stays hidden
    // and the four sides no longer look alike.
    borders.AddHorizontal({1, Line(0xff0000, 1), 100, 100, 200});
    borders.AddHorizontal({1, Line(0xff0000, 1), 0, 100, 200});
    const Built built = BuildTables(twoCells, borders);
    ASSERT_EQ(built.tables.size(), 1u);
    std::vector<Cell*> cells;
    built.tables[0]->CollectCells(cells);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_NE(dynamic_cast<const OneParamBorder*>(cells[0]->GetBorder().get()), nullptr);
    EXPECT_NE(dynamic_cast<const EachSideParamsBorder*>(cells[1]->GetBorder().get()), nullptr);
    EXPECT_EQ(AnalysisTest::DumpTableTree(*built.tables[0]),
              "table 0,0,200,100\n"
              "  column 0,0,100,100\n"
              "    cell 0,0,100,100 border ff0000@1 ff0000@1 ff0000@1 ff0000@1\n"
              "  column 100,0,200,100\n"
              "    cell 100,0,200,100 border ff0000@1 ff0000@1 - ff0000@1\n");
  }
  {
    SCOPED_TRACE("a top side of two widths splits its cell at the junction");
    // The zero-length piece is the junction of the two top segments.
    const std::vector<GridPointList> lists{Rect(0, 0, 200, 200, kA), Segment(0, 100, 200, 100, kA),
                                           Segment(100, 200, 100, 200, kA)};
    TableBorders borders;
    // The top side lies at y 200, with width 1 from x 0 to 100 and width 2 from 100 to 200. One
    // cell cannot carry two widths on a side, so the top row holds a further row of two columns.
    // The lower cell has no segments and keeps a single piece with four hidden sides.
    borders.AddHorizontal({1, Line(0, 1), 200, 0, 100});
    borders.AddHorizontal({2, Line(0, 2), 200, 100, 200});
    const Built built = BuildTables(lists, borders);
    ASSERT_EQ(built.tables.size(), 1u);
    EXPECT_EQ(AnalysisTest::DumpTableTree(*built.tables[0]),
              "table 0,0,200,200\n"
              "  row 0,100,200,200\n"
              "    row 0,100,200,200\n"
              "      column 0,100,100,200\n"
              "        cell 0,100,100,200 border - 000000@1 - -\n"
              "      column 100,100,200,200\n"
              "        cell 100,100,200,200 border - 000000@2 - -\n"
              "  row 0,0,200,100\n"
              "    cell 0,0,200,100 border - - - -\n");
  }
}

TEST(TableBackgroundTest, RectanglesCoverCellsWithTheToleranceOnTheLeftAndTop) {
  struct Case {
    const char* name;
    Math::Rectangle rect;
    bool covers;
  };
  // The cell: left 100, bottom 100, right 200, top 150 (Rectangle takes left, top, right, bottom).
  const Math::Rectangle cell(100, 150, 200, 100);
  // The tolerance lets a fill start up to some distance inside the cell's left or top edge: 1.5
  // passes and 2.5 does not. The right and bottom edges get none of it, and even 0.5 short fails.
  const Case cases[] = {
      {"exactly the cell", Math::Rectangle(100, 150, 200, 100), true},
      {"left edge 1.5 inside", Math::Rectangle(101.5f, 150, 200, 100), true},
      {"top edge 1.5 inside", Math::Rectangle(100, 148.5f, 200, 100), true},
      {"left edge 2.5 inside", Math::Rectangle(102.5f, 150, 200, 100), false},
      {"right edge 0.5 short", Math::Rectangle(100, 150, 199.5f, 100), false},
      {"bottom edge 0.5 short", Math::Rectangle(100, 150, 200, 100.5f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TableBackgroundFromRect(c.rect, 0, 1).Covers(cell, kBackgroundTolerance), c.covers);
  }
}

class BackgroundCollectorTest : public ::testing::Test {
 protected:
  // The drawing must be the first element of the content. The page it belongs to is kept in
  // pages_, because the wrapper is made on the image inside that page; growing the vector moves
  // the owning pointers and not the pages. The geometry is filled before it is moved into the
  // wrapper.
  std::shared_ptr<VectorImageWrapper> Wrap(const std::string& content, int ordinal) {
    pages_.push_back(texts_.Parse(content));
    auto* image = dynamic_cast<VectorImage*>(pages_.back()->GetChild(0));
    EXPECT_NE(image, nullptr) << content;
    VectorImageGeometry geometry;
    VectorImagePointsExtractor(*image, geometry).Extract();
    return std::make_shared<VectorImageWrapper>(ordinal, *image, std::move(geometry));
  }

  // The candidates in lookup order: "rect 0000ff" or "area ff0000".
  static std::string Candidates(const TableBackgrounds& backgrounds) {
    std::string out;
    for (const auto& b : backgrounds) {
      // A 32-bit value takes at most eight hexadecimal digits, so sixteen characters leave room
      // for the ending zero.
      char colour[16];
      std::snprintf(colour, sizeof colour, "%06x", static_cast<unsigned>(b->colour));
      out += std::string(out.empty() ? "" : " ") +
             (dynamic_cast<const TableBackgroundFromLines*>(b.get()) ? "area " : "rect ") + colour;
    }
    return out;
  }

  AnalysisTest::TextPages texts_;
  std::vector<std::unique_ptr<PageElementSequence>> pages_;
};

TEST_F(BackgroundCollectorTest, DrawingsGiveTheirFillsAndWideStrokesNewestFirst) {
  struct Case {
    const char* name;
    std::string content;
    bool pattern;
    std::string candidates;
  };
  const Case cases[] = {
      {"a filled rectangle", "0 0 1 rg 10 10 100 50 re f", false, "rect 0000ff"},
      {"two filled rectangles, the last first", "0 0 1 rg 10 10 100 50 re 10 70 100 50 re f", false,
       "rect 0000ff rect 0000ff"},
      {"a filled L of lines: its area", "0 1 0 rg 10 10 m 110 10 l 110 60 l 60 60 l 60 110 l 10 110 l h f", false,
       "area 00ff00"},
      {"a pattern fill gives nothing", "10 10 100 50 re f", true, ""},
      {"a filled shape of curves only", "0 0 1 rg 10 10 m 50 80 90 80 110 10 c f", false, ""},
      {"a wide stroke only", "1 0 0 RG 6 w 10 10 m 110 10 l S", false, "rect ff0000"},
      // Only stroke-only drawings carry wide strokes; a pattern fill colour leaves them alone.
      {"a wide stroke with a pattern fill colour", "1 0 0 RG 6 w 10 10 m 110 10 l S", true, "rect ff0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto wrapper = Wrap(c.content, 1);
    // The colour is replaced after wrapping, so this case also relies on the collectors reading
    // the drawing's parameters when they run, not when it was wrapped.
    if (c.pattern)
      wrapper->GetElement().EditParams().fillColor = std::make_shared<Color>(ColorSpacePattern::Instance());
    // Both collectors run on every drawing and add to the same list. The expected text is what
    // they give together, so a fill taken by both would show up twice.
    TableBackgrounds backgrounds;
    CollectRectBackgrounds(*wrapper, backgrounds);
    CollectFillBackground(*wrapper, backgrounds);
    EXPECT_EQ(Candidates(backgrounds), c.candidates);
  }
}

TEST_F(BackgroundCollectorTest, CellsTakeTheTopmostFillUnderThemOrNone) {
  // Red covers the whole square from 0 to 200; blue, painted later, covers only its lower half, up
  // to y 100.
  const auto first = Wrap("1 0 0 rg 0 0 200 200 re f", 1);
  const auto second = Wrap("0 0 1 rg 0 0 m 200 0 l 200 100 l 0 100 l h f", 2);
  TableBackgrounds backgrounds;
  // Drawings are collected in painting order. The lookup relies on this, as the fill collected
  // last is to win where several cover a cell.
  for (const auto* wrapper : {first.get(), second.get()}) {
    CollectRectBackgrounds(*wrapper, backgrounds);
    CollectFillBackground(*wrapper, backgrounds);
  }
  struct Case {
    const char* name;
    Math::Rectangle cell;
    CellBackground expected;
  };
  // A fill counts only if it covers the whole cell. The third cell runs from y 50 to 150 and
  // crosses blue's upper edge at 100, so red is taken although blue lies over part of it. When
  // nothing covers the cell, the background is absent and its ordinal is -1.
  const Case cases[] = {
      {"under both: the later fill", Math::Rectangle(10, 90, 190, 10), {true, 0x0000ff, 2}},
      {"under the first only", Math::Rectangle(10, 190, 190, 110), {true, 0xff0000, 1}},
      {"partly outside the second's area", Math::Rectangle(10, 150, 190, 50), {true, 0xff0000, 1}},
      {"under none", Math::Rectangle(300, 400, 350, 300), {false, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CellBackground found = LookUpBackground(backgrounds, c.cell);
    EXPECT_EQ(found.present, c.expected.present);
    EXPECT_EQ(found.colour, c.expected.colour);
    EXPECT_EQ(found.ordinal, c.expected.ordinal);
  }
}

// Writes the sides leaving each node, with a dot for none. Here 0 is left, 1 right, 2 up and 3
// down, which is not the numbering of cell borders. Row 0 of the grid is the lowest, so rows are
// walked backwards to print the top one first.
std::string SideDigits(const TableGrid& grid) {
  std::string out;
  for (int r = grid.RowCount() - 1; r >= 0; --r) {
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      std::string digits;
      for (const int side : TableGrid::Sides(grid.Node(r, c))) digits += static_cast<char>('0' + side);
      out += (c ? " " : "") + (digits.empty() ? std::string(".") : digits);
    }
    out += "\n";
  }
  return out;
}

TEST(TableSearchStepsTest, AFrameOfThreeSidesGetsItsFourth) {
  TableGrid grid;
  std::vector<LooseLine> loose;
  // Left, bottom and right sides with a divider at x 100; the top is open. The upper three nodes
  // therefore have only a side going down.
  ASSERT_TRUE(grid.BuildGrid({Segment(0, 0, 0, 100, kA), Segment(0, 0, 200, 0, kA), Segment(200, 0, 200, 100, kA),
                              Segment(100, 0, 100, 100, kA)},
                             loose, true));
  EXPECT_EQ(SideDigits(grid), "3 3 3\n12 012 02\n");
  EXPECT_FALSE(IsClosed(grid));
  CloseFrame(grid);
  // The top is drawn through the divider: the left node gains a side to the right, the middle one
  // both ways, the right one a side to the left. The lower row does not change.
  EXPECT_EQ(SideDigits(grid), "13 013 03\n12 012 02\n");
  EXPECT_TRUE(IsClosed(grid));
  // Node(1, 0) is the top left corner. Its side to the right was made by CloseFrame and is marked
  // as added, while the one going down comes from a real line and is not.
  EXPECT_TRUE(TableGrid::IsAddedSide(grid.Node(1, 0), 1));
  EXPECT_FALSE(TableGrid::IsAddedSide(grid.Node(1, 0), 3));
}

TEST(TableSearchStepsTest, ADanglingLineOfManyPiecesIsPrunedWithoutRecursion) {
  // 100,000 pieces end to end: as many nodes of two sides, pruned from the free end.
  constexpr int kPieces = 100000;
  std::vector<GridPointList> lists;
  // Piece i runs from 3i to 3(i + 1). Whole numbers up to 300,000 are exact in a float, so
  // neighbouring pieces share their end point exactly and the row has one node more than it has
  // pieces.
  for (int i = 0; i < kPieces; ++i) lists.push_back(Segment(i * 3.f, 0, (i + 1) * 3.f, 0, kA));
  TableGrid grid;
  std::vector<LooseLine> loose;
  ASSERT_TRUE(grid.BuildGrid(lists, loose, true));
  ASSERT_EQ(grid.ColumnCount(), kPieces + 1);
  // Starts from the last node of the only row, the free right end. A call per piece would go
  // 100,000 deep on the stack, so the walk has to be a loop.
  PruneEnd(grid, {0, kPieces}, loose);
  EXPECT_EQ(loose.size(), static_cast<std::size_t>(kPieces + 1));
  // The first node is empty as well, so pruning went through to the far end and did not stop at
  // the nodes between.
  EXPECT_TRUE(TableGrid::IsEmpty(grid.Node(0, 0)));
  // Pieces are given up from the free end inwards: the first one runs from x 300,000 back to
  // 299,997.
  EXPECT_EQ(loose.front().x1, kPieces * 3.f);
  EXPECT_EQ(loose.front().x2, (kPieces - 1) * 3.f);
}

TEST(TableSearchStepsTest, PiecesGoBackBeforeTheirDrawingInsideMarkedContent) {
  AnalysisTest::TextPages texts;
  // A filled bar half a unit high, placed inside a marked content group, so it is a child of the
  // group and not of the page's own sequence.
  auto content = texts.Parse("0 0 1 rg /Tag BMC 0 0 100 0.5 re f EMC");
  auto* group = dynamic_cast<PageElementSequence*>(content->GetChild(0));
  ASSERT_NE(group, nullptr);
  auto* bar = dynamic_cast<VectorImage*>(group->GetChild(0));
  ASSERT_NE(bar, nullptr);
  const ElementId id = ElementIdOf(bar);
  // The search starts at the page's content and has to go down into the group to find the bar. The
  // piece runs along the bar's upper edge from x 100 back to 60.
  EXPECT_TRUE(InsertBefore(*content, bar, MakeLinePiece({100, 0.5f, 60, 0.5f, id}, *bar)));
  ASSERT_EQ(group->GetCount(), 2u);
  const auto* piece = dynamic_cast<const VectorImage*>(group->GetChild(0));
  ASSERT_NE(piece, nullptr);
  // The bar is filled but the piece is stroked, so its stroke takes over the bar's fill colour.
  // The mask drops the top byte and compares only the blue 0x0000ff.
  EXPECT_EQ(piece->GetPaintKind(), EPK_Stroke);
  EXPECT_EQ(piece->GetParams().strokeColor->GetRGB(1) & 0xffffff, 0x0000ffu);
  // The bar keeps its place after the piece, so the piece is painted first.
  EXPECT_EQ(group->GetChild(1), bar);
  // Has the same parameters as the bar but stands in no content. The insertion reports false even
  // though the line carries the bar's identifier: the place is found by the drawing itself.
  VectorImage stranger(bar->GetParams());
  EXPECT_FALSE(InsertBefore(*content, &stranger, MakeLinePiece({0, 0, 1, 1, id}, *bar)));
}

}  // namespace
}  // namespace table_search_test
}  // namespace Core
