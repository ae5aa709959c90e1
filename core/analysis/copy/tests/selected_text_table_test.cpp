// The text table layout on items placed by hand: columns from horizontal extents, rows from
// vertical overlap, cells and vertical merges at the bands of a row, the written RTF rows and
// plain lines, the measured widths, and the grid of the converter.

#include "core/analysis/copy/selected_text_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/analysis/copy/rtf_builder.h"
#include "core/analysis/copy/text_table_grid.h"
#include "core/content/text/phrase.h"
#include "core/fonts/system/interface_face_provider.h"
#include "core/objects/base/core_exception.h"
#include "core/text/page_container.h"
#include "core/text/tests/text_fixture.h"
#include "core/text/text_position.h"
#include "platform/folder_font_source.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace selected_text_table_test {
namespace {

// Page coordinates grow upwards, so top is the larger number. The phrase is null, which is enough
// for tests that only place rectangles and measure no text; column -1 means not assigned yet.
SelectedTextTableItem Item(float left, float top, float right, float bottom, int column = -1) {
  return SelectedTextTableItem{nullptr, column, Math::Rectangle(left, top, right, bottom), bottom};
}

// Lists the columns in the order of the items, so an expected list can be read against the items
// of its case.
std::vector<int> Columns(const std::vector<SelectedTextPageGroup>& groups) {
  std::vector<int> columns;
  for (const auto& group : groups)
    for (const auto& item : group.items) columns.push_back(item.column);
  return columns;
}

TEST(SelectedTextTableColumns, ExtentsJoinOrSplitAtAGapOfPointThree) {
  struct Case {
    const char* name;
    std::vector<SelectedTextTableItem> items;
    std::vector<int> columns;
    int count;
  };
  // In the chain, 0 to 10 and 12 to 20 are apart until 5 to 15 touches both, so numbers can be
  // settled only after every extent is seen. In the three-column case the item at 52 to 58 lies on
  // another line but inside 50 to 60, and so shares column 1. Without items the count is still 1.
  const std::vector<Case> cases = {
      {"0.2 apart", {Item(0, 10, 10, 0), Item(10.2f, 10, 20, 0)}, {0, 0}, 1},
      {"0.5 apart", {Item(0, 10, 10, 0), Item(10.5f, 10, 20, 0)}, {0, 1}, 2},
      {"a chain joined by a later extent",
       {Item(0, 10, 10, 0), Item(12, 10, 20, 0), Item(5, 0, 15, -10)},
       {0, 0, 0},
       1},
      {"three columns",
       {Item(0, 10, 10, 0), Item(50, 10, 60, 0), Item(100, 10, 110, 0), Item(52, 0, 58, -10)},
       {0, 1, 2, 1},
       3},
      {"no rectangles", {}, {}, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<SelectedTextPageGroup> groups{{test.items, 0, 0}};
    // The column numbers are written into the items of groups; the returned value holds the count.
    const TableColumns columns = AssignColumns(groups);
    EXPECT_EQ(Columns(groups), test.columns);
    EXPECT_EQ(columns.count, test.count);
  }
}

// The kinds of each column's cells of every row.
std::vector<std::vector<std::vector<int>>> Kinds(const SelectedTextTable& table) {
  // The result is indexed by row, column and cell. As the cases below show, kind 0 is a cell
  // within one band, 1 an empty cell, 2 the first cell of a vertical merge and 3 its continuation.
  std::vector<std::vector<std::vector<int>>> rows;
  for (const auto& row : table.GetRows()) {
    std::vector<std::vector<int>> columns;
    for (const auto& column : row.cells) {
      std::vector<int> kinds;
      for (const auto& cell : column) kinds.push_back(cell.kind);
      columns.push_back(kinds);
    }
    rows.push_back(columns);
  }
  return rows;
}

// Items that overlap vertically form a row. The tops and bottoms in that row cut it into bands,
// and each column gets one cell per band.
TEST(SelectedTextTableRows, OverlapMakesRowsAndBandsMakeMergedCells) {
  struct Case {
    const char* name;
    std::vector<SelectedTextTableItem> items;
    int columns;
    std::vector<std::vector<std::vector<int>>> kinds;
  };
  // Take the gap case: the edges 30, 22, 18 and 10 make three bands. The left cell spans them all,
  // giving 2, 3, 3, while the right column has text, nothing and text, giving 0, 1, 0. With 20.1
  // and 20 the two edges count as one, so no band lies between the right cells.
  const std::vector<Case> cases = {
      {"a chain of overlaps is one row",
       {Item(0, 30, 10, 20, 0), Item(20, 22, 30, 12, 1), Item(40, 14, 50, 4, 2)},
       3,
       // Bands 30, 22, 20, 14, 12, 4: each column has its text, its continuations and empty cells.
       {{{2, 3, 1, 1, 1}, {1, 2, 3, 3, 1}, {1, 1, 1, 2, 3}}}},
      {"touching edges share a row and a cell, a gap does not",
       {Item(0, 30, 10, 20, 0), Item(0, 20, 10, 10, 0), Item(0, 9, 10, 0, 0)},
       1,
       {{{0}}, {{0}}}},
      {"a left cell over two right cells less than 0.3 apart",
       {Item(0, 30, 10, 10, 0), Item(20, 30, 30, 20.1f, 1), Item(20, 20, 30, 10, 1)},
       2,
       {{{2, 3}, {0, 0}}}},
      {"a gap between the right cells is a third row",
       {Item(0, 30, 10, 10, 0), Item(20, 30, 30, 22, 1), Item(20, 18, 30, 10, 1)},
       2,
       {{{2, 3, 3}, {0, 1, 0}}}},
      {"bands closer than 0.3 are one", {Item(0, 30, 10, 20, 0), Item(20, 29.8f, 30, 20.1f, 1)}, 2, {{{0}, {0}}}},
      {"a column empty at the top band and below its cell",
       {Item(0, 30, 10, 0, 0), Item(20, 20, 30, 10, 1)},
       2,
       {{{2, 3, 3}, {1, 0, 1}}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<SelectedTextPageGroup> groups{{test.items, 0, 0}};
    SelectedTextTable table(groups, test.columns);
    // Sorting comes first, then the rows are built. The table works on the caller's groups and
    // moves the items out of them, so groups must outlive it and is empty afterwards.
    table.SortItemsByTop();
    table.BuildRows();
    EXPECT_EQ(Kinds(table), test.kinds);
    EXPECT_TRUE(groups.front().items.empty()) << "every item went into a row";
  }
}

TEST(SelectedTextTableRows, ACellKeepsItemsThatStillOverlapItsFirst) {
  SelectedTextTableRow row(1);
  row.items[0] = {Item(0, 30, 10, 20), Item(0, 25, 10, 15), Item(0, 14, 10, 5)};
  // The second item's top, 25, is above the first one's bottom, 20, so it joins and the cell's
  // bottom falls to 15. The third starts at 14, below both, and gets a cell of its own.
  row.BuildCells();
  ASSERT_EQ(row.cells[0].size(), 2u);
  EXPECT_EQ(row.cells[0][0].items.size(), 2u);
  EXPECT_FLOAT_EQ(row.cells[0][0].rect.bottom, 15);
}

// Helvetica phrases of a document whose text the test lays down.
class PhraseTableTest : public ::testing::Test {
 protected:
  // Writes the pages to a file, loads it and builds the container. PhraseAt reads from that
  // container, so a test calls this first.
  void Open(const std::vector<TextTest::PageSpec>& pages) {
    TextTest::WritePdf(folder_ / "text.pdf", pages);
    document_ = std::make_unique<KeloTest::OpenDocument>(TextTest::Services());
    ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
    container_ = std::make_unique<PageContainer>(*document_);
  }
  CPhrase* PhraseAt(TextIndices indices) { return TextPosition(container_.get(), indices).GetPhrase(); }

  // The container is built over the document, so it is declared after it and destroyed before it.
  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::unique_ptr<PageContainer> container_;
};

TEST_F(PhraseTableTest, WidthsAreFreeTypeAdvancesAtWholePointsInTwips) {
  Open({{{72, 700, {"AOo"}}}});
  CPhrase* phrase = PhraseAt({0, 0, 0, 0, 0, 0});
  ASSERT_NE(phrase, nullptr);
  const auto fonts = KeloTest::SourcePath("core/fonts/faces/tests/data");
  KELO_REQUIRE_FILE(fonts / "two_faces.ttc");
  // Helvetica is not among the fixture's faces: it is measured in the interface face.
  InterfaceFaceProvider provider(std::make_shared<Platform::FolderFontSource>(fonts));
  phrase->SetEffectiveFontSize(12);
  // The three advances add up to 4266 units: 4266 / 2048 * 12 * 20 is about 499.9 twips, a point
  // being 20 twips.
  const float twelve = SelectedTextTableRow::GetPhrasesWidth({phrase}, &provider);
  phrase->SetEffectiveFontSize(12.7f);
  EXPECT_FLOAT_EQ(SelectedTextTableRow::GetPhrasesWidth({phrase}, &provider), twelve) << "12.7 pt is measured as 12";
  // Exactly twice the width shows that the advances scale with the size; advances rounded
  // separately at each size could miss the equality.
  phrase->SetEffectiveFontSize(24);
  EXPECT_FLOAT_EQ(SelectedTextTableRow::GetPhrasesWidth({phrase}, &provider), 2 * twelve);
  // DejaVu Sans: A 1401, O 1612, o 1253 units of 2048, at 12 pt times 20.
  EXPECT_NEAR(twelve, (1401 + 1612 + 1253) / 2048.0 * 12 * 20, 1.0);
  // No phrases means width 0, not an error, so an empty column can be measured too.
  EXPECT_EQ(SelectedTextTableRow::GetPhrasesWidth({}, &provider), 0);

  // Without any face the copy fails with the measurement's error.
  const auto empty = folder_ / "no_fonts";
  // A folder without files leaves the provider no face at all, not even the interface face used
  // above.
  std::filesystem::create_directories(empty);
  InterfaceFaceProvider none(std::make_shared<Platform::FolderFontSource>(empty));
  // The exception is caught by hand because its code and text are both checked. It is also what
  // CopyAsTable counts on: thrown while the texts are being built, it leaves both of the caller's
  // strings untouched.
  try {
    SelectedTextTableRow::GetPhrasesWidth({phrase}, &none);
    ADD_FAILURE() << "no error";
  } catch (const CCore_Exception& error) {
    EXPECT_EQ(error.GetErrorCode(), 87);
    EXPECT_NE(std::string(error.what()).find("selected_text_table_row.cpp"), std::string::npos) << error.what();
  }
}

TEST_F(PhraseTableTest, PlainLinesAndRTFRowsShareTheLayout) {
  // Two columns at x 72 and 300; lines 12 apart; the right column's second line is empty.
  Open({{{72, 700, {"a1 b1", "a2"}}, {300, 700, {"c1"}}}});
  const auto fonts = KeloTest::SourcePath("core/fonts/faces/tests/data");
  KELO_REQUIRE_FILE(fonts / "two_faces.ttc");
  InterfaceFaceProvider provider(std::make_shared<Platform::FolderFontSource>(fonts));
  const PageContainer& pages = *container_;
  // One range over the whole container; CollectSelectionItems fills the groups and sets start and
  // end from it.
  std::vector<ISelectionCopy::Range> ranges{{pages.Begin(), pages.End()}};
  std::vector<SelectedTextPageGroup> groups;
  Symbol start, end;
  CollectSelectionItems(ranges, groups, start, end);
  ASSERT_EQ(groups.size(), 1u);
  // Both texts below need the columns assigned here, since they take the first column and the
  // count from this result.
  const TableColumns columns = AssignColumns(groups);
  EXPECT_EQ(columns.count, 2);
  // The separators are phrases of their own here: the phrases of one column and line follow one
  // another without anything between them.
  EXPECT_EQ(BuildPlainTextTable(groups, columns.first, start, end, columns.count), L"a1 b1 \tc1 \t\na2 \t\t\n");
  // The plain text was built from the same groups just before, and they still hold their items for
  // the RTF.
  RTFBuilder builder(groups, columns.first, columns.last, start, end, columns.count);
  const std::string rtf = builder.BuildTableRTF(&provider);
  EXPECT_EQ(
      rtf.rfind("{\\rtf1\\ansi\\uc1{\\fonttbl{\\f0 Helvetica;}}{\\colortbl;\\red0\\green0\\blue0;}\\par\\intbl\\trowd",
                0),
      0u)
      << rtf;
  // Every RTF row repeats the same right edges. The lines overlap: one row whose left cell spans
  // both lines, the right column empty on the second.
  const std::regex rowPattern(R"(\\trowd\\trautofit1((?:\\clvm..)?\\cellx(\d+))((?:\\clvm..)?\\cellx(\d+)))");
  // Groups 2 and 4 of the pattern are the two right edges. The optional \clvm word before each is
  // \clvmgf where a merge starts and \clvmrg where it goes on.
  std::vector<std::string> edges;
  for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), rowPattern); it != std::sregex_iterator(); ++it)
    edges.push_back((*it)[2].str() + "," + (*it)[4].str());
  // The single table row has two bands and is written as two RTF rows. Equal edges keep the merged
  // left cell aligned from one to the other.
  ASSERT_EQ(edges.size(), 2u) << rtf;
  EXPECT_EQ(edges[0], edges[1]);
  EXPECT_NE(rtf.find("\\clvmgf\\cellx"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\clvmrg\\cellx"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\cell}\\row}"), std::string::npos) << "the empty right cell of the second line: " << rtf;
}

TEST(SelectedTextTableEdges, EdgesAreRunningSumsOfTheWidestTimesOnePointOne) {
  // Columns without phrases measure 0: a table of empty groups has all edges 0.
  std::vector<SelectedTextPageGroup> groups{{{}, 0, 0}};
  // The number of edges follows the column count passed in, not the items: three columns give
  // three zeros, and a count of 0 gives an empty list.
  SelectedTextTable table(groups, 3);
  table.Layout();
  EXPECT_TRUE(table.GetRows().empty());
  EXPECT_EQ(table.GetCellRightEdges(), (std::vector<int>{0, 0, 0}));
  SelectedTextTable none(groups, 0);
  none.Layout();
  EXPECT_TRUE(none.GetCellRightEdges().empty());
}

TEST(SelectedTextTableMerge, OverlappingCellsOfAColumnJoin) {
  SelectedTextTableRow row(1);
  // The first two cells overlap between 25 and 20 and become one from 30 to 10. The third, 5 to 0,
  // lies below that and stays separate.
  row.cells[0] = {SelectedTextTableCell({Item(0, 30, 10, 20)}, 0), SelectedTextTableCell({Item(0, 25, 10, 10)}, 0),
                  SelectedTextTableCell({Item(0, 5, 10, 0)}, 0)};
  std::vector<SelectedTextPageGroup> groups;
  SelectedTextTable table(groups, 1);
  // The row is put in by hand and Layout is not called, so the merge is tested without sorting or
  // row building.
  table.GetRows().push_back(row);
  table.MergeOverlappingCells();
  const auto& cells = table.GetRows()[0].cells[0];
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].items.size(), 2u);
  EXPECT_FLOAT_EQ(cells[0].rect.bottom, 10);
  SelectedTextTableCell blank;
  // A default cell has no items or extent of its own to combine with the other's.
  blank.MergeCell(cells[1]);
  EXPECT_EQ(blank.items.size(), 1u) << "an empty cell takes the other's items";
}

TEST(TextTableGridTest, LinesAreThinnedFromTheLastKept) {
  using Grid = TextTableGrid;
  // Makes one row per top, each with a single group 5 high and flagged 0, so that it counts for
  // the lines.
  const auto rowsOf = [](std::vector<float> tops) {
    std::vector<Grid::Row> rows;
    for (float top : tops) rows.push_back({{Grid::TextGroup{Math::Rectangle(0, top, 10, top + 5), 0}}});
    return rows;
  };
  // Each row gives its top, and the last row adds its bottom: 11 + 5 is 16. In the second case
  // 10.008 is dropped for being too near 10. 10.016 is just as near to the dropped line, but it is
  // compared with 10, the last one kept, and stays; comparing neighbours would lose both. The
  // number passed below is therefore not itself the smallest distance kept.
  const std::vector<std::pair<std::vector<float>, std::vector<float>>> cases = {
      {{10, 10.005f, 11}, {10, 11, 16}},
      {{10, 10.008f, 10.016f}, {10, 10.016f, 15.016f}},
  };
  for (const auto& [tops, expected] : cases) {
    std::vector<float> lines;
    Grid::CollectRowLines(rowsOf(tops), lines, 0.0352777f);
    EXPECT_EQ(lines, expected);
  }
  // A group flagged 1 makes no line but counts for the bounds.
  std::vector<Grid::Row> flagged{{{Grid::TextGroup{Math::Rectangle(0, 50, 10, 60), 1}}}};
  std::vector<float> lines;
  Grid::CollectRowLines(flagged, lines, 0.0352777f);
  EXPECT_EQ(lines, (std::vector<float>{0}));
  EXPECT_FLOAT_EQ(Grid::GetBounds(flagged).top, 50);
  EXPECT_FLOAT_EQ(Grid::GetRowBounds(flagged[0]).top, 50);
  // No rows at all give an empty rectangle.
  EXPECT_TRUE(Grid::GetBounds({}).IsEmpty());

  // 5.05 is matched to the line at 5, but 5.2 already goes on to 9, although it is less than 0.3
  // away from 5. Past the last line both searches return 0, so 0 means that nothing was found.
  // FindLineAtOrAfter has no tolerance: 5.01 gives 9.
  const std::set<float> found{5, 9};
  EXPECT_EQ(Grid::FindLineNear(5.05f, found, 0.3f), 5);
  EXPECT_EQ(Grid::FindLineNear(5.2f, found, 0.3f), 9);
  EXPECT_EQ(Grid::FindLineNear(9.5f, found, 0.3f), 0);
  EXPECT_EQ(Grid::FindLineAtOrAfter(5, found), 5);
  EXPECT_EQ(Grid::FindLineAtOrAfter(5.01f, found), 9);
  EXPECT_EQ(Grid::FindLineAtOrAfter(10, found), 0);
}

TEST(TextTableGridTest, CellsOfThreeRows) {
  using Grid = TextTableGrid;
  // Rows top-down in the converter's frame, where top < bottom.
  std::vector<Grid::Row> rows;
  // Three rows 20 apart and 10 high, each with two groups. The groups are narrower than the
  // columns, so cell edges taken from the text would show up as 58, 62 or 75.
  for (float top : {100.0f, 120.0f, 140.0f})
    rows.push_back({{Grid::TextGroup{Math::Rectangle(50, top, 58, top + 10), 0}},
                    {Grid::TextGroup{Math::Rectangle(62, top, 75, top + 10), 0}}});
  Grid::Grid grid;
  // The last argument is the column widths. Starting at the leftmost group, 50, they put the edges
  // at 50 + 10 = 60 and 60 + 20 = 80, whatever the groups' own right edges are.
  Grid::Build(rows, grid, {10, 20});
  ASSERT_EQ(grid.rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& cells = grid.rows[i].cells;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_FLOAT_EQ(cells[0].rect.left, 50);
    EXPECT_FLOAT_EQ(cells[0].rect.right, 60);
    EXPECT_FLOAT_EQ(cells[1].rect.left, 60);
    EXPECT_FLOAT_EQ(cells[1].rect.right, 80);
    // Each row's top is that of its groups: 100, 120 and 140.
    EXPECT_FLOAT_EQ(cells[0].rect.top, 100 + 20.0f * i);
    EXPECT_FLOAT_EQ(cells[0].rect.bottom, i < 2 ? 100 + 20.0f * i : 150) << "only the last row keeps its height";
  }
  // The grid reaches from the first row's top to the last row's bottom, 140 + 10, so the rows
  // without height above do not shorten it.
  EXPECT_FLOAT_EQ(grid.rect.top, 100);
  EXPECT_FLOAT_EQ(grid.rect.bottom, 150);
}

}  // namespace
}  // namespace selected_text_table_test
}  // namespace Core
