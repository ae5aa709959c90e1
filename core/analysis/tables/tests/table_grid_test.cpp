// The line grid of table search on hand-made point lists, and the border segments that drawings
// put on it: merged coordinates, the side bits of corners, crossings and T-junctions, loose
// points, the node cap, and for a grid line the segments later drawings win with invisible fillers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/tables/grid_points.h"
#include "core/analysis/tables/table_borders.h"
#include "core/analysis/tables/table_grid.h"
#include "core/analysis/tables/tests/grid_point_lists.h"
#include "core/analysis/tables/vector_image_points_extractor.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/color/color.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/vector_image.h"

namespace Core {
namespace table_grid_test {
namespace {

// Both ids have zero in their low 32 bits, so code that narrowed an id to 32 bits would turn kA
// and kB into the same value, and the checks that tell the two drawings apart would fail.
constexpr ElementId kA = 0x100000000ull;  // beyond 32 bits
constexpr ElementId kB = 0x200000000ull;

using AnalysisTest::P;
using AnalysisTest::Rect;
using AnalysisTest::S;
using AnalysisTest::Segment;

// Rows from the top, each node as its side digits ("." for none, "*" for elements without sides).
std::string Picture(const TableGrid& grid) {
  std::string out;
  // Row indices grow with y, so counting down puts the highest row on the first line, as on the
  // page.
  for (int r = grid.RowCount() - 1; r >= 0; --r) {
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      const TableGridNode& node = grid.Node(r, c);
      std::string cell;
      // Side digits: 0 is left, 1 right, 2 up and 3 down. The top-left corner of a rectangle is
      // therefore "13" and its bottom-right corner "02".
      for (const int side : TableGrid::Sides(node)) cell += std::to_string(side);
      if (cell.empty()) cell = node.elements.empty() ? "." : "*";
      out += (c ? " " : "") + cell;
    }
    out += "\n";
  }
  return out;
}

struct Built {
  TableGrid grid;
  std::vector<LooseLine> loose;
};

Built Build(const std::vector<GridPointList>& lists) {
  Built built;
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns nothing; after a
  // refused build the test goes on with an empty grid.
  EXPECT_TRUE(built.grid.BuildGrid(lists, built.loose, true));
  return built;
}

TEST(TableGridTest, CoordinatesWithinTwoMergeOntoTheFirstLineOfTheirGroup) {
  const Built built =
      Build({Segment(100, 0, 100, 50, kA), Segment(101.5, 0, 101.5, 50, kA), Segment(103, 0, 103, 50, kA),
             Segment(0, 300, 50, 300, kA), Segment(0, 298.5, 50, 298.5, kA)});
  // The distance counts from the line a group keeps, not from its last member: 101.5 joins 100,
  // but 103 is 3 away from 100 and starts a column of its own, though it is only 1.5 from 101.5.
  EXPECT_EQ(built.grid.Columns(), (std::vector<float>{0, 50, 100, 103}));
  EXPECT_EQ(built.grid.Rows(), (std::vector<float>{0, 50, 300}));
  // Lookup reaches to one side of a line only: rightwards from a column, so 104.9 finds 103 but
  // 99.9 misses 100, and downwards from a row, so 48 still finds 50 while 300.1 misses 300.
  EXPECT_EQ(built.grid.ColumnOf(101.5f), 2);
  EXPECT_EQ(built.grid.ColumnOf(104.9f), 3);
  EXPECT_EQ(built.grid.ColumnOf(99.9f), -1);
  EXPECT_EQ(built.grid.RowOf(298.5f), 2);
  EXPECT_EQ(built.grid.RowOf(300.1f), -1);
  EXPECT_EQ(built.grid.RowOf(48), 1);
}

TEST(TableGridTest, PiecesMarkTheSidesThatTheirLinesLeave) {
  struct Case {
    const char* name;
    std::vector<GridPointList> lists;
    std::string picture;
    std::size_t loose;
  };
  // A line marks sides only at its ends and where another line meets it: the columns at 50 and 60
  // leave the long line's nodes bare. A point with an empty side set still adds its row and column
  // to the grid, but is counted as loose and marks no node.
  const Case cases[] = {
      {"a rectangle's corners", {Rect(0, 0, 100, 50, kA)}, "13 03\n12 02\n", 0},
      {"a crossing", {Segment(0, 50, 100, 50, kA), Segment(50, 0, 50, 100, kB)}, ". 3 .\n1 0123 0\n. 2 .\n", 0},
      {"a horizontal line over columns that no vertical line meets",
       {Segment(0, 50, 100, 50, kA), Segment(50, 0, 60, 0, kB)},
       "1 . . 0\n. 1 0 .\n",
       0},
      {"a T-junction", {Segment(0, 50, 100, 50, kA), Segment(50, 0, 50, 50, kB)}, "1 013 0\n. 2 .\n", 0},
      {"a loose point", {Segment(0, 50, 100, 50, kA), {P(50, 0, S({}), kB)}}, "1 . 0\n. . .\n", 1},
      {"a piece of zero length", {{P(10, 10, S({1}), kA), P(10, 10, S({0}), kA)}}, "01\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Built built = Build(c.lists);
    EXPECT_EQ(Picture(built.grid), c.picture);
    EXPECT_EQ(built.loose.size(), c.loose);
  }
}

TEST(TableGridTest, NodesKnowTheDrawingsThatRunThroughThem) {
  Built built = Build({Segment(0, 50, 100, 50, kA), Segment(50, 0, 50, 100, kB), {P(200, 200, S({}), kB)}});
  EXPECT_EQ(built.grid.Node(1, 1).elements, (ElementIds{kA, kB}));
  EXPECT_EQ(built.grid.Node(1, 0).elements, (ElementIds{kA}));
  ASSERT_EQ(built.loose.size(), 1u);
  EXPECT_EQ(built.loose[0].element, kB);
  // A loose point is kept as a line whose ends coincide.
  EXPECT_EQ(built.loose[0].x1, 200);
  EXPECT_EQ(built.loose[0].y2, 200);
  // The loose point at (200, 200) made this row and column, yet the node there stays empty.
  EXPECT_TRUE(TableGrid::IsEmpty(built.grid.Node(3, 3)));

  GridPosition found;
  bool back = false;
  // From the crossing, side 0 leads left to column 0, whose node has side 1 towards the start.
  // From there nothing lies further left, so the second search fails.
  ASSERT_TRUE(built.grid.NearestNode({1, 1}, 0, found, back));
  EXPECT_TRUE(found == (GridPosition{1, 0}) && back);
  EXPECT_FALSE(built.grid.NearestNode({1, 0}, 0, found, back));

  ElementIds outline;
  // The corners are top-left, then bottom-right, as row and column. Neither line runs along this
  // outline; crossing it is enough to be collected.
  built.grid.CollectOutlineElements(outline, {2, 0}, {0, 2});
  EXPECT_EQ(outline, (ElementIds{kA, kB}));
  // The corners name the row and column at 200, but the copy ends at 100, without the lines that
  // only the loose point made.
  const TableGrid region = built.grid.RegionCopy({3, 0}, {0, 3});
  EXPECT_EQ(region.Columns(), (std::vector<float>{0, 50, 100}));
  EXPECT_EQ(region.Rows(), (std::vector<float>{0, 50, 100}));
}

TEST(TableGridTest, GridsBeyondTheNodeCapAreNotBuilt) {
  std::vector<GridPointList> lists;
  // 1,001 × 1,001 lines spaced 10 apart: over a million nodes.
  for (int i = 0; i <= 1000; ++i) {
    // A spacing of 10 is well above the merge distance of 2, so no lines merge and the node count
    // stays above the cap.
    lists.push_back(Segment(0, i * 10.f, 10000, i * 10.f, kA));
    lists.push_back(Segment(i * 10.f, 0, i * 10.f, 10000, kB));
  }
  TableGrid grid;
  std::vector<LooseLine> loose;
  EXPECT_FALSE(grid.BuildGrid(lists, loose, true));
  // A refused build leaves nothing half made: no rows and no loose lines.
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_TRUE(loose.empty());
}

// Visibility and width are fixed, so the borders of a case differ in look by colour alone.
Border B(int ordinal, int colour, float position, float start, float end) {
  return {ordinal, {true, colour, 1}, position, start, end};
}

std::string Segments(const std::vector<Border>& segments) {
  std::string out;
  for (const Border& b : segments) {
    // "~" marks an invisible filler, which has ordinal 0. Ends are cut to whole numbers, so a
    // fraction would not show.
    out += (out.empty() ? "" : " ") + std::to_string(b.ordinal) + (b.params.visible ? "" : "~") + "@" +
           std::to_string(static_cast<int>(b.start)) + "-" + std::to_string(static_cast<int>(b.end));
  }
  return out;
}

TEST(TableBordersTest, LaterBordersWinAndFillersStandInTheGaps) {
  struct Case {
    const char* name;
    std::vector<Border> borders;
    std::string segments;
  };
  // In the overlap from 40 to 60 the higher ordinal wins, which cuts border 1 back to 0-40.
  // Merging goes by look, not by ordinal: borders 1 and 2 of one colour become a single segment
  // that keeps ordinal 1. The position must match exactly, and a border that only touches the
  // range's end adds nothing.
  const Case cases[] = {
      {"no border", {}, "0~@0-100"},
      {"a later inner border over an earlier one",
       {B(1, 0xFF0000, 50, 0, 60), B(2, 0x0000FF, 50, 40, 80)},
       "1@0-40 2@40-80 0~@80-100"},
      {"equal neighbours merged", {B(1, 0xFF0000, 50, 0, 50), B(2, 0xFF0000, 50, 50, 100)}, "1@0-100"},
      {"different neighbours kept apart", {B(1, 0xFF0000, 50, 0, 50), B(2, 0x00FF00, 50, 50, 100)}, "1@0-50 2@50-100"},
      {"a gap filled between borders",
       {B(1, 0xFF0000, 50, 10, 30), B(2, 0xFF0000, 50, 70, 90)},
       "0~@0-10 1@10-30 0~@30-70 2@70-90 0~@90-100"},
      {"a border 0.001 off the line", {B(1, 0xFF0000, 50.001f, 0, 100)}, "0~@0-100"},
      {"a border beyond the range", {B(1, 0xFF0000, 50, 100, 200)}, "0~@0-100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableBorders borders;
    for (const Border& b : c.borders) {
      // The same border goes in both ways, its position read as x and then as y, so one expected
      // text checks that both directions follow the same rules.
      borders.AddVertical(b);
      borders.AddHorizontal(b);
    }
    EXPECT_EQ(Segments(borders.GetVerticalSegments(50, 0, 100)), c.segments);
    EXPECT_EQ(Segments(borders.GetHorizontalSegments(50, 0, 100)), c.segments);
  }
}

// A filled cell drawn over a vertical rule: the fill's rectangle gives the four outer borders in
// its fill colour, and the grid line inside it a border of the fill as well; of the two borders on
// that line the one drawn later wins.
TEST(TableBordersTest, FilledRectanglesBorderTheirEdgesAndTheGridLinesInside) {
  GraphicsStateParams red;
  red.fillColor = Color::CreateRGB(1, 0, 0);
  // The shape is only filled, so this blue must not turn up in its borders.
  red.strokeColor = Color::CreateRGB(0, 0, 1);
  red.lineWidth = 0.5;
  VectorImage fill(red);
  fill.AppendRectangle(0, 0, 100, 100);
  fill.SetPaintKind(EPK_Fill);
  GraphicsStateParams black;
  VectorImage rule(black);
  rule.MoveTo(50, 0);
  rule.LineTo(50, 100);
  rule.SetPaintKind(EPK_Stroke);
  for (const bool fillLater : {false, true}) {
    SCOPED_TRACE(fillLater ? "fill drawn later" : "rule drawn later");
    // The ordinal stands for the drawing order. The geometry is extracted first because the
    // wrapper takes it over.
    const auto wrap = [](int ordinal, VectorImage& image) {
      VectorImageGeometry geometry;
      VectorImagePointsExtractor(image, geometry).Extract();
      return std::make_shared<VectorImageWrapper>(ordinal, image, std::move(geometry));
    };
    const auto fillWrapper = wrap(fillLater ? 2 : 1, fill);
    const auto ruleWrapper = wrap(fillLater ? 1 : 2, rule);
    std::vector<GridPointList> lists;
    CollectGridPoints(*fillWrapper, lists);
    CollectGridPoints(*ruleWrapper, lists);
    TableGrid grid;
    std::vector<LooseLine> loose;
    ASSERT_TRUE(grid.BuildGrid(lists, loose, true));
    TableBorders borders;
    // The grid must be complete by now, since the fill takes its inner border from the grid line
    // at 50 that the rule made. The fill is added first in both passes, so only the ordinals can
    // decide which border wins.
    borders.AddElementBorders(*fillWrapper, grid);
    borders.AddElementBorders(*ruleWrapper, grid);
    const std::vector<Border> left = borders.GetVerticalSegments(0, 0, 100);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].params.visible);
    EXPECT_EQ(left[0].params.colour, 0xFF0000);
    // One segment, although the rule's column meets this edge at 50: equal pieces are joined.
    EXPECT_EQ(borders.GetHorizontalSegments(100, 0, 100).size(), 1u);
    const std::vector<Border> middle = borders.GetVerticalSegments(50, 0, 100);
    ASSERT_EQ(middle.size(), 1u);
    // With ordinal 2 the fill's red border of width 0.5 covers the rule; with ordinal 1 it gives
    // way to the rule's default black of width 1.
    EXPECT_EQ(middle[0].params.colour, fillLater ? 0xFF0000 : 0x000000);
    EXPECT_EQ(middle[0].params.width, fillLater ? 0.5f : 1.0f);
  }
}

}  // namespace
}  // namespace table_grid_test
}  // namespace Core
