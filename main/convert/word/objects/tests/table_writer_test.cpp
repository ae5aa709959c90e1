// The Word table writer over hand-made grids: empty cells, whole-twip lengths, borders and fills
// in both dialects, spans with their empty slots, rows whose spans overlap or run past the grid,
// vertical merges and turned cell text.

#include "main/convert/word/objects/table_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "main/convert/preprocessing/text/text_object.h"
#include "main/convert/word/objects/text_object.h"

namespace table_writer_test {
namespace {

using namespace Converter::WordConverter;
using Converter::Preprocessing::CellSide;
using Converter::Preprocessing::RunStyle;
using Converter::Preprocessing::TextLine;

// The second argument is the ownPackage flag, which is what the writer looks at when it chooses
// the dialect.
const Property kOoxml(12, true);
const Property kWord2003(11, false);

bool Holds(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// Counts matches that do not overlap. The part must not be empty, because the search advances by
// its length.
std::size_t Count(const std::wstring& text, const std::wstring& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

GlobalContext Context(bool ownPackage) {
  GlobalContext context;
  // The flag and the version are set as a pair that matches the two dialect constants above.
  context.ownPackage = ownPackage;
  context.wordVersion = ownPackage ? 12 : 11;
  return context;
}

// A grid with the given boundaries (cm) and every slot empty.
std::shared_ptr<TableObject> Grid(const std::vector<float>& columns, const std::vector<float>& rows) {
  // The table's bounds are its outermost boundaries, so both lists need at least one value.
  auto table =
      std::make_shared<TableObject>(Math::Rectangle(columns.front(), rows.front(), columns.back(), rows.back()));
  table->columnBoundaries = columns;
  table->rowBoundaries = rows;
  // One less than the boundaries, so a single row boundary gives a table with no rows. The counts
  // are set before AllocateGrid makes the slots.
  table->columnCount = static_cast<int>(columns.size()) - 1;
  table->rowCount = static_cast<int>(rows.size()) - 1;
  table->AllocateGrid();
  return table;
}

// Borders, fill, merge mark and texts keep their defaults, so a test sets only what it is about.
std::shared_ptr<TableCell> Cell(int span = 1) {
  auto cell = std::make_shared<TableCell>();
  cell->columnSpan = span;
  return cell;
}

// A one-line text object at `bounds`, turned by `rotation`.
std::shared_ptr<TextObject> Text(const std::wstring& words, const Math::Rectangle& bounds, float rotation = 0) {
  // Rotation and bounds are what the writer reads for direction and margins; the single run
  // carries the words that tests look for.
  Converter::Preprocessing::TextObject::Placement placement;
  placement.bounds = bounds;
  placement.rotation = rotation;
  auto text = std::make_shared<TextObject>(placement);
  TextLine line;
  line.top = bounds.top;
  line.height = 0.4f;
  RunStyle style;
  style.fontName = L"Arial";
  style.fontSize = 10;
  line.runs.emplace_back(words, style);
  text->AddLine(line);
  return text;
}

// The markup of each "w:tc" of a row, in order.
std::vector<std::wstring> Cells(const std::wstring& markup) {
  // The closing bracket in the search text keeps it from matching w:tcPr or w:tcW. Each piece ends
  // just before its closing tag.
  std::vector<std::wstring> cells;
  for (std::size_t at = markup.find(L"<w:tc>"); at != std::wstring::npos; at = markup.find(L"<w:tc>", at + 1)) {
    cells.push_back(markup.substr(at, markup.find(L"</w:tc>", at) - at));
  }
  return cells;
}

TEST(WordTableWriter, EmptyCellsHoldOneEmptyParagraph) {
  auto table = Grid({0, 2, 4}, {0, 1, 2});
  for (auto& row : table->grid) {
    for (auto& slot : row) slot = Cell();
  }
  GlobalContext context = Context(true);
  const std::wstring markup = GenerateTable(context, *table);
  // rfind from position 0 can match only at the very start, which makes this a prefix check.
  EXPECT_EQ(markup.rfind(L"<w:tbl>\n<w:tblPr>\n", 0), 0u) << markup;
  EXPECT_EQ(Count(markup, L"<w:tr>"), 2u);
  ASSERT_EQ(Count(markup, L"<w:tc>"), 4u);
  // The paragraph must sit directly between the properties and the end of the cell, with nothing
  // else beside it.
  EXPECT_EQ(Count(markup, L"</w:tcPr>\n<w:p><w:r><w:t></w:t></w:r></w:p>\n</w:tc>"), 4u) << markup;
  // A table without a row or a column is not written.
  auto none = Grid({0, 2}, {0});
  // One row boundary encloses no row, so the result is an empty string and not an empty table
  // element.
  EXPECT_EQ(GenerateTable(context, *none), L"");
}

TEST(WordTableWriter, LengthsAreWholeTwips) {
  // Grid columns of 2.5 and 14.5 cm, a row 0.5 cm high, the table 17 cm wide at (1, 2) cm, a text
  // starting 0.2 cm inside its cell.
  auto table = Grid({1, 3.5f, 18}, {2, 2.5f});
  table->grid[0][0] = Cell();
  // The text spans 1.2 to 3.0 cm in a cell from 1 to 3.5 cm, which leaves 0.2 cm on the left and
  // 0.5 cm on the right: 113 and 283 twips.
  table->grid[0][0]->texts.push_back(Text(L"inside", Math::Rectangle(1.2f, 2.05f, 3.0f, 2.45f)));
  table->grid[0][1] = Cell();
  for (const bool ownPackage : {true, false}) {
    GlobalContext context = Context(ownPackage);
    const std::wstring markup = GenerateTable(context, *table);
    // One centimetre is about 566.93 twips, so 2.5 cm is 1417.3 and becomes 1417, and 17 cm is
    // 9637.8 and becomes 9638. The row height and cell width are cut off before the part that
    // differs by dialect, so one list serves both.
    for (const wchar_t* part : {L"<w:gridCol w:w=\"1417\"/>", L"<w:gridCol w:w=\"8220\"/>",
                                L"<w:trHeight w:val=\"283\" ", L"<w:tblW w:w=\"9638\" w:type=\"dxa\"/>",
                                L"w:tblpX=\"567\" w:tblpY=\"1134\"/>", L"<w:tcW w:w=\"1417\" w:type=\"dxa\"",
                                L"<w:left w:w=\"113\" w:type=\"dxa\"/>", L"<w:right w:w=\"283\" w:type=\"dxa\"/>"}) {
      EXPECT_TRUE(Holds(markup, part)) << ownPackage << " " << std::wstring(part) << "\n" << markup;
    }
    EXPECT_TRUE(Holds(markup, L">inside<")) << markup;
  }
}

// Each case gives a side as colour, width in centimetres and presence, with the exact element
// expected. The 0xFF000000 cases also show that the top byte does not reach the colour.
TEST(WordTableWriter, BordersInEighthsOfAPointAndColoursByDialect) {
  struct Case {
    const Property* dialect;
    CellSide side;
    const wchar_t* written;
  };
  const Case cases[] = {
      // 0.03 cm is 0.8505 points, 6.8 eighths.
      {&kOoxml,
       {static_cast<std::int32_t>(0xFF000000), 0.03f, 1},
       L"<w:top w:val=\"single\" w:sz=\"7\" w:color=\"000000\"/>"},
      {&kWord2003,
       {static_cast<std::int32_t>(0xFF000000), 0.03f, 1},
       L"<w:top w:val=\"single\" w:sz=\"7\" w:color=\"#000000\"/>"},
      {&kOoxml, {0x12AB34, 0.1f, 1}, L"<w:top w:val=\"single\" w:sz=\"23\" w:color=\"12AB34\"/>"},
      // A hairline is written as the thinnest border there is, a thick one as the thickest.
      {&kOoxml, {0, 0.0f, 1}, L"<w:top w:val=\"single\" w:sz=\"2\" w:color=\"000000\"/>"},
      {&kOoxml, {0, 1.0f, 1}, L"<w:top w:val=\"single\" w:sz=\"96\" w:color=\"000000\"/>"},
      {&kOoxml, {0xFF, 0.03f, 0}, L"<w:top w:val=\"nil\"/>"},
      {&kWord2003, {0xFF, 0.03f, 0}, L"<w:top w:val=\"nil\"/>"},
  };
  for (const Case& c : cases) {
    // The writer ends each border element with a newline, which the cases leave out.
    EXPECT_EQ(GenerateCellBorder(*c.dialect, L"top", c.side), std::wstring(c.written) + L"\n") << c.written;
  }
  // Each side under its own name, in the order top, left, bottom, right.
  auto cell = Cell();
  // The sides are set in another order than they are written, each with its own colour, so that a
  // swapped side would be noticed. The right side is left at its default and has to come out as
  // nil.
  cell->borders[Converter::Preprocessing::kLeftSide] = {0x000001, 0.03f, 1};
  cell->borders[Converter::Preprocessing::kTopSide] = {0x000002, 0.03f, 1};
  cell->borders[Converter::Preprocessing::kBottomSide] = {0x000004, 0.03f, 1};
  const std::wstring props = GenerateCellProperties(kOoxml, *cell, Math::Rectangle(0, 0, 1, 1));
  const std::size_t top = props.find(L"<w:top w:val=\"single\" w:sz=\"7\" w:color=\"000002\"/>");
  const std::size_t left = props.find(L"<w:left w:val=\"single\" w:sz=\"7\" w:color=\"000001\"/>");
  const std::size_t bottom = props.find(L"<w:bottom w:val=\"single\" w:sz=\"7\" w:color=\"000004\"/>");
  const std::size_t right = props.find(L"<w:right w:val=\"nil\"/>");
  // Only the right side needs this check. A side that is not found gives npos, the largest value:
  // for the other three that breaks one of the comparisons below, but for the right side it would
  // satisfy the last one.
  ASSERT_NE(right, std::wstring::npos) << props;
  EXPECT_LT(top, left);
  EXPECT_LT(left, bottom);
  EXPECT_LT(bottom, right);
}

TEST(WordTableWriter, SpansTakeTheirEmptySlotsAndFillsLoseTheHash) {
  auto table = Grid({0, 1, 2, 3}, {0, 1});
  // Takes columns 0 and 1. Slot 1 stays null and must not appear as a cell of its own, which is
  // why two cells are expected from three columns.
  table->grid[0][0] = Cell(2);
  table->grid[0][0]->hasBackground = 1;
  // The top byte is not part of the colour; the remaining FFFF00 is what both dialects write.
  table->grid[0][0]->backgroundColour = static_cast<std::int32_t>(0xFFFFFF00);
  table->grid[0][2] = Cell();
  struct Case {
    bool ownPackage;
    const wchar_t* fill;
  };
  for (const Case& c : {Case{true, L"FFFF00"}, Case{false, L"#ffff00"}}) {
    GlobalContext context = Context(c.ownPackage);
    const auto cells = Cells(GenerateTable(context, *table));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(Holds(cells[0], L"<w:gridSpan w:val=\"2\"/>"));
    // Two columns of 1 cm make 1133.9 twips, rounded to 1134: the width belongs to the whole span,
    // not to one column.
    EXPECT_TRUE(Holds(cells[0], L"<w:tcW w:w=\"1134\" w:type=\"dxa\""));
    EXPECT_TRUE(Holds(cells[0], L"<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + std::wstring(c.fill) + L"\"/>"))
        << cells[0];
    EXPECT_TRUE(Holds(cells[1], L"<w:gridSpan w:val=\"1\"/>"));
    EXPECT_FALSE(Holds(cells[1], L"<w:shd"));
  }
}

// Runs irregular rows through the layout and checks three things for each: the span of every
// written cell, that the spans fill the grid, and that no text got lost.
TEST(WordTableWriter, RowsKeepEveryCellClippedToTheGrid) {
  struct Case {
    const char* name;
    // Per slot of a three-column row: 0 empty, otherwise the cell's span.
    std::vector<int> spans;
    // Each written cell's grid span, with 0 for an empty filler cell.
    std::vector<int> written;
  };
  const Case cases[] = {
      {"regular", {1, 1, 1}, {1, 1, 1}},
      {"a span over its empty slot", {2, 0, 1}, {2, 1}},
      // The second cell starts inside the first one's span: the span ends where it starts.
      {"overlapping", {2, 1, 1}, {1, 1, 1}},
      {"overlapping with a gap after", {3, 1, 0}, {1, 1, 0}},
      // Past the last column: the span stops at the grid's edge.
      {"past the end", {1, 3, 0}, {1, 2}},
      {"only the last", {0, 0, 5}, {0, 1}},
      {"no cell", {0, 0, 0}, {0}},
      {"a gap inside", {1, 0, 1}, {1, 0, 1}},
  };
  for (const Case& c : cases) {
    auto table = Grid({0, 1, 2, 3}, {0, 1, 2});
    for (std::size_t k = 0; k < 3; ++k) {
      // A zero leaves the slot null, as it is when no cell starts there.
      if (c.spans[k] == 0) continue;
      table->grid[0][k] = Cell(c.spans[k]);
      // Words that carry the column number let the checks below find each cell's text.
      table->grid[0][k]->texts.push_back(
          Text(L"cell" + std::to_wstring(k), Math::Rectangle(static_cast<float>(k), 0.1f, k + 0.9f, 0.5f)));
    }
    // The row below is a regular one and stays as it is.
    for (std::size_t k = 0; k < 3; ++k) table->grid[1][k] = Cell();
    GlobalContext context = Context(true);
    const std::wstring markup = GenerateTable(context, *table);
    // Cut at the first row's end, so the spans and texts examined belong to the irregular row
    // alone.
    const std::wstring first = markup.substr(0, markup.find(L"</w:tr>"));
    const auto cells = Cells(first);
    ASSERT_EQ(cells.size(), c.written.size()) << c.name << "\n" << markup;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // Fillers have no expected span in the table of cases; the negative value sends them to the
      // other branch.
      const int span = c.written[i] == 0 ? -1 : c.written[i];
      if (span > 0) {
        EXPECT_TRUE(Holds(cells[i], L"<w:gridSpan w:val=\"" + std::to_wstring(span) + L"\"/>")) << c.name << " " << i;
      } else {
        EXPECT_TRUE(Holds(cells[i], L"<w:tcBorders>\n<w:top w:val=\"nil\"/>")) << c.name << " " << i;
        // The cells made here have no borders either, so the absence of text is what tells a
        // filler from a real cell.
        EXPECT_FALSE(Holds(cells[i], L"<w:t>cell")) << c.name << " " << i;
      }
    }
    // Every column of the grid is taken once, and every cell's text is there.
    int columns = 0;
    // The spans must add up to the three columns. For the spans 3, 1, 0 the row is written as 1, 1
    // and a filler of 1.
    for (const auto& cell : cells) {
      const std::size_t at = cell.find(L"<w:gridSpan w:val=\"");
      // The searched text is 19 characters long, so the number starts right after it; stoi stops
      // at the closing quote.
      columns += std::stoi(cell.substr(at + 19));
    }
    EXPECT_EQ(columns, 3) << c.name;
    for (std::size_t k = 0; k < 3; ++k) {
      if (c.spans[k] == 0) continue;
      EXPECT_TRUE(Holds(first, L">cell" + std::to_wstring(k) + L"<")) << c.name << " " << k;
    }
    EXPECT_EQ(Count(markup, L"<w:tr>"), 2u) << c.name;
    EXPECT_EQ(Cells(markup).size(), cells.size() + 3) << c.name;
  }
}

TEST(WordTableWriter, VerticalMergesAndRowHeightsUseTheDialectsNames) {
  // Cells come out row by row, so in the checks below index 0 is the upper left cell and index 2
  // the one under it, which continues the merge.
  auto table = Grid({0, 2, 4}, {0, 1, 2});
  table->grid[0][0] = Cell();
  table->grid[0][0]->mergeMark = 1;
  table->grid[0][0]->texts.push_back(Text(L"tall", Math::Rectangle(0.1f, 0.1f, 1.5f, 0.5f)));
  table->grid[0][1] = Cell();
  table->grid[1][0] = Cell();
  table->grid[1][0]->mergeMark = 2;
  table->grid[1][1] = Cell();
  struct Case {
    bool ownPackage;
    const wchar_t* restart;
    const wchar_t* next;
    const wchar_t* height;
    bool hRuleInWidth;
  };
  for (const Case& c : {Case{true, L"<w:vMerge w:val=\"restart\"/>", L"<w:vMerge/>", L"w:hRule=\"exact\"", false},
                        Case{false, L"<w:vmerge w:val=\"restart\"/>", L"<w:vmerge/>", L"w:h-rule=\"exact\"", true}}) {
    GlobalContext context = Context(c.ownPackage);
    const std::wstring markup = GenerateTable(context, *table);
    const auto cells = Cells(markup);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_TRUE(Holds(cells[0], c.restart)) << cells[0];
    EXPECT_TRUE(Holds(cells[2], c.next)) << cells[2];
    // The shortened word matches vMerge and vmerge alike, so one check covers both dialects.
    EXPECT_FALSE(Holds(cells[1], L"erge"));
    // Both rows are 1 cm high, which is 566.9 twips and is written as 567.
    EXPECT_EQ(Count(markup, L"<w:trHeight w:val=\"567\" " + std::wstring(c.height) + L"/>"), 2u) << markup;
    // A cell's width has no rule in OOXML.
    EXPECT_EQ(Holds(cells[0], L"w:type=\"dxa\" w:h-rule=\"exact\"/>"), c.hRuleInWidth);
  }
  // OOXML's order inside the cell properties: width, span, merge, borders, fill, margins, direction.
  table->grid[0][0]->hasBackground = 1;
  // Without a fill and a quarter turn, the shading and direction elements would not be written and
  // their place in the order could not be checked.
  table->grid[0][0]->texts.front()->rotation = 90;
  const std::wstring props = GenerateCellProperties(kOoxml, *table->grid[0][0], Math::Rectangle(0, 0, 2, 2));
  std::size_t at = 0;
  for (const wchar_t* element : {L"<w:tcW ", L"<w:gridSpan ", L"<w:vMerge ", L"<w:tcBorders>", L"<w:shd ", L"<w:tcMar>",
                                 L"<w:textDirection ", L"</w:tcPr>"}) {
    // Each search starts at the previous hit, so an element that comes too early is not found and
    // the test stops there.
    const std::size_t next = props.find(element, at);
    ASSERT_NE(next, std::wstring::npos) << std::wstring(element) << "\n" << props;
    at = next;
  }
}

// Covers both spellings of each quarter turn, as 90 and -270 read the same way, and both dialects.
// The last case is unturned text, which keeps both margins and has no direction element.
TEST(WordTableWriter, TurnedCellTextFlowsAlongItsDirection) {
  struct Case {
    float rotation;
    bool ownPackage;
    const wchar_t* direction;
    bool left;
    bool right;
  };
  const Case cases[] = {
      {90, true, L"<w:textDirection w:val=\"tbRl\"/>", false, true},
      {-270, true, L"<w:textDirection w:val=\"tbRl\"/>", false, true},
      {270, true, L"<w:textDirection w:val=\"btLr\"/>", true, false},
      {-90, true, L"<w:textDirection w:val=\"btLr\"/>", true, false},
      // Rounded as the text's own paragraphs are: 89.95 degrees is a quarter turn.
      {89.95f, true, L"<w:textDirection w:val=\"tbRl\"/>", false, true},
      {90, false, L"<w:textFlow w:val=\"tb-rl\"/>", false, true},
      {270, false, L"<w:textFlow w:val=\"bt-lr\"/>", true, false},
      {0, true, nullptr, true, true},
  };
  for (const Case& c : cases) {
    auto table = Grid({0, 1}, {0, 3});
    auto cell = Cell();
    // In a cell from 0 to 1 cm, the first text sets the left edge at 0.2 cm and the second the
    // right edge at 0.9 cm, giving margins of 113 and 57 twips. The margins take in both texts,
    // whether or not the second is written.
    cell->texts.push_back(Text(L"first", Math::Rectangle(0.2f, 0.2f, 0.6f, 2.8f), c.rotation));
    cell->texts.push_back(Text(L"second", Math::Rectangle(0.6f, 0.2f, 0.9f, 2.8f), c.rotation));
    table->grid[0][0] = cell;
    GlobalContext context = Context(c.ownPackage);
    const std::wstring markup = GenerateTable(context, *table);
    const auto cells = Cells(markup);
    ASSERT_EQ(cells.size(), 1u);
    if (c.direction != nullptr) {
      EXPECT_TRUE(Holds(cells[0], c.direction)) << c.rotation << "\n" << cells[0];
      // Only the first text of a turned cell is written.
      EXPECT_FALSE(Holds(cells[0], L">second<")) << c.rotation;
    } else {
      // Unturned texts are all written as paragraphs of the cell, so the second one must be
      // present here.
      EXPECT_FALSE(Holds(cells[0], L"textDirection"));
      EXPECT_TRUE(Holds(cells[0], L">second<"));
    }
    EXPECT_TRUE(Holds(cells[0], L">first<")) << c.rotation;
    // The width attribute sets a margin apart from the border element of the same name, which
    // carries a w:val.
    EXPECT_EQ(Holds(cells[0], L"<w:left w:w=\"113\" w:type=\"dxa\"/>"), c.left) << c.rotation;
    EXPECT_EQ(Holds(cells[0], L"<w:right w:w=\"57\" w:type=\"dxa\"/>"), c.right) << c.rotation;
  }
}

}  // namespace
}  // namespace table_writer_test
