// Placing a cell's text blocks: blocks apart across the cell cut it into a row of sub-cells, blocks
// apart down it into a column, blocks that meet on both axes are kept by lines; a gap of nothing
// keeps blocks together; the sub-cells meet in the middle of each gap and keep the cell's border on
// its own sides only; a page turned by 90 cuts in its upright frame; each analyser as it allows.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/cell_text_placer.h"
#include "core/analysis/tables/column.h"
#include "core/analysis/tables/each_side_params_border.h"
#include "core/analysis/tables/html_cell_text_param_analyser.h"
#include "core/analysis/tables/row.h"
#include "core/analysis/tables/spreadsheet_cell_text_param_analyser.h"
#include "core/analysis/tables/tests/table_blocks.h"
#include "core/analysis/tables/word_cell_text_param_analyser.h"
#include "core/analysis/text/tests/text_pages.h"

namespace Core {
namespace cell_text_splitter_test {
namespace {

using AnalysisTest::Box;

// A block named `name` whose page bound is [left, right] x [bottom, top], turned by `rotation`
// (a quarter turn swaps the frame's width and height; any other turn keeps the
// bound's bottom-left corner only).
struct BlockSpec {
  char name;
  float left, bottom, right, top;
  float rotation = 0;
};

TextBlock MakeBlock(const BlockSpec& s) {
  const bool quarter = s.rotation == 90 || s.rotation == 270;
  const float across = s.right - s.left, down = s.top - s.bottom;
  TextBlock block = AnalysisTest::FramedBlock(0, 0, quarter ? down : across, quarter ? across : down, s.rotation);
  // The frame turns about the page origin, its origin with it: the bound's corner moves linearly
  // with the origin.
  const auto corner = [&block](float x, float y) {
    block.SetOrigin(Math::Point(x, y));
    const Math::Rectangle bound = block.GetOutline().GetBound();
    return Math::Point(bound.left, bound.bottom);
  };
  const Math::Point at = corner(0, 0), ax = corner(1, 0), ay = corner(0, 1);
  const float a = ax.x - at.x, b = ay.x - at.x, c = ax.y - at.y, d = ay.y - at.y;
  const float dx = s.left - at.x, dy = s.bottom - at.y, det = a * d - b * c;
  block.SetOrigin(Math::Point((dx * d - b * dy) / det, (a * dy - c * dx) / det));
  const Math::Rectangle bound = block.GetOutline().GetBound();
  EXPECT_NEAR(bound.left, s.left, 1e-3);
  EXPECT_NEAR(bound.bottom, s.bottom, 1e-3);
  // Turned otherwise, the frame is right x top and the bound grows beyond it.
  if (quarter || s.rotation == 0) {
    EXPECT_NEAR(bound.top, s.top, 1e-3);
  }
  return block;
}

enum class Kind { kWord, kSpreadsheet, kHtml };

std::shared_ptr<BaseCellTextParamAnalyser> MakeAnalyser(Kind kind, int angle) {
  std::shared_ptr<BaseCellTextParamAnalyser> analyser;
  if (kind == Kind::kWord) analyser = std::make_shared<WordCellTextParamAnalyser>();
  if (kind == Kind::kSpreadsheet) analyser = std::make_shared<SpreadsheetCellTextParamAnalyser>();
  if (kind == Kind::kHtml) analyser = std::make_shared<HtmlCellTextParamAnalyser>();
  analyser->angle = angle;
  return analyser;
}

constexpr BorderParams kLeft{true, 0xff0000, 2};
constexpr BorderParams kTop{true, 0x0000ff, 1};
constexpr BorderParams kRight{true, 0x00ff00, 3};
constexpr BorderParams kHidden{};

// One cell, 0..200 across and 0..100 down, between two neighbours in a row.
struct Placing {
  std::vector<BlockSpec> specs;
  std::vector<TextBlock> blocks;
  std::shared_ptr<Row> parent = std::make_shared<Row>(Math::Rectangle(-50, 100, 250, 0));
  std::shared_ptr<Cell> cell;
  std::vector<TextBlock> rest;
  std::shared_ptr<Item> result;

  Placing(std::vector<BlockSpec> given, Kind kind, int angle) : specs(std::move(given)) {
    for (const BlockSpec& s : specs) blocks.push_back(MakeBlock(s));
    CellBackground background{true, 0xeeeeee, 4};
    cell = std::make_shared<Cell>(Math::Rectangle(0, 100, 200, 0), ElementIds{7},
                                  std::make_shared<EachSideParamsBorder>(kLeft, kTop, kRight, kHidden), background);
    parent->AddChild(std::make_shared<Cell>(Math::Rectangle(-50, 100, 0, 0), ElementIds{}, nullptr, CellBackground{}));
    parent->AddChild(cell);
    parent->AddChild(
        std::make_shared<Cell>(Math::Rectangle(200, 100, 250, 0), ElementIds{}, nullptr, CellBackground{}));
    std::vector<TextBlock*> pointers;
    for (TextBlock& block : blocks) pointers.push_back(&block);
    CellTextPlacer placer(*cell, *parent, pointers, rest, MakeAnalyser(kind, angle));
    result = placer.Run();
  }

  // The block's name, by where it lies.
  char NameOf(const TextBlock& block) const {
    const Math::Rectangle bound = block.GetOutline().GetBound();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (blocks[i].GetOutline().GetBound() == bound) return specs[i].name;
    }
    return '?';
  }

  // "{ab}" for a cell holding a and b, "row(...)" and "col(...)" for the items cut out of it.
  std::string Describe(const Item& item) const {
    if (const auto* cell = dynamic_cast<const Cell*>(&item)) {
      std::string out = "{";
      for (const TextBlock& block : cell->GetTextBlocks()) out += NameOf(block);
      return out + "}";
    }
    std::string out = dynamic_cast<const Row*>(&item) ? "row(" : "col(";
    for (const auto& child : item.GetChildren()) out += Describe(*child);
    return out + ")";
  }
  std::string Placed() const { return Describe(*parent->GetChild(1)); }
  std::string Rest() const {
    std::string out;
    for (const TextBlock& block : rest) out += NameOf(block);
    return out;
  }

  // Every block once: in a cell or in the rest.
  void ExpectEachBlockOnce() const {
    std::map<char, int> seen;
    std::vector<Cell*> cells;
    parent->GetChild(1)->CollectCells(cells);
    for (const Cell* c : cells) {
      for (const TextBlock& block : c->GetTextBlocks()) ++seen[NameOf(block)];
    }
    for (const TextBlock& block : rest) ++seen[NameOf(block)];
    for (const BlockSpec& s : specs) EXPECT_EQ(seen[s.name], 1) << s.name;
    EXPECT_EQ(seen.count('?'), 0u);
  }
};

TEST(CellTextSplitterTest, CutsAtTheGapsAndKeepsWhatHasNone) {
  struct Case {
    const char* name;
    std::vector<BlockSpec> blocks;
    int angle;
    const char* placed;  // word processing and spreadsheet alike
    const char* rest;
    // HTML takes any blocks as one cell's text: nothing is cut, and the cell keeps one block per
    // line as any cell does (the rest joins the free text, where HTML puts all text anyway).
    const char* htmlPlaced;
    const char* htmlRest;
  };
  const Case cases[] = {
      {"no text", {}, 0, "{}", "", "{}", ""},
      {"one block", {{'a', 10, 60, 60, 80}}, 0, "{a}", "", "{a}", ""},
      {"lines one above the other", {{'a', 10, 60, 150, 80}, {'b', 30, 20, 190, 40}}, 0, "{ab}", "", "{ab}", ""},
      {"side by side across a gap", {{'a', 10, 60, 60, 80}, {'b', 120, 50, 170, 70}}, 0, "row({a}{b})", "", "{a}", "b"},
      {"side by side across a hair of a gap",
       {{'a', 10, 60, 60, 80}, {'b', 60.01f, 60, 100, 80}},
       0,
       "row({a}{b})",
       "",
       "{a}",
       "b"},
      // A gap of nothing is no gap: the two meet on both axes, and the first keeps the band.
      {"touching side by side", {{'a', 10, 60, 60, 80}, {'b', 60, 60, 100, 80}}, 0, "{a}", "b", "{a}", "b"},
      {"overlapping", {{'a', 10, 60, 60, 80}, {'b', 40, 70, 100, 90}}, 0, "{a}", "b", "{a}", "b"},
      {"two columns of two lines",
       {{'a', 10, 70, 60, 90}, {'b', 120, 70, 170, 90}, {'c', 10, 20, 60, 40}, {'d', 120, 20, 170, 40}},
       0,
       "row({ac}{bd})",
       "",
       "{ac}",
       "bd"},
      // The heading spans both columns: no gap across, so the cell is cut down first, its lower
      // part across; the column's sub-cells go up from the bottom.
      {"a heading over two columns",
       {{'h', 10, 70, 190, 90}, {'a', 10, 20, 60, 40}, {'b', 120, 20, 170, 40}},
       0,
       "col(row({a}{b}){h})",
       "",
       "{ha}",
       "b"},
      // Lines apart but turned differently cannot share a cell: stacked, they are cut down.
      {"a turned block over upright text",
       {{'a', 10, 70, 190, 90}, {'t', 20, 10, 40, 60, 90}},
       0,
       "col({t}{a})",
       "",
       "{at}",
       ""},
      // Turned by 45 (the spreadsheet keeps such text): its bound reaches 80.7 across and up.
      {"a block turned by 45 beside upright text",
       {{'t', 10, 10, 60, 60, 45}, {'a', 100, 30, 190, 50}},
       0,
       "row({t}{a})",
       "",
       "{t}",
       "a"},
      {"a turned label beside upright text",
       {{'t', 10, 10, 30, 90, 90}, {'a', 50, 40, 190, 60}},
       0,
       "row({t}{a})",
       "",
       "{t}",
       "a"},
      // c bridges a and b on both axes: kept by lines, the turned b is given up to keep a alone.
      {"a turned line kept by lines gives way",
       {{'a', 10, 70, 190, 90}, {'b', 20, 10, 60, 30, 90}, {'c', 30, 25, 50, 75}},
       0,
       "{a}",
       "bc",
       "{ab}",
       "c"},
      // Turned by 90, the page's bands run up the page: blocks one above the other stand side by
      // side in the upright frame, from the bottom of the page to its top.
      {"on a page turned by 90",
       {{'a', 10, 60, 40, 90, 90}, {'b', 10, 10, 40, 40, 90}},
       90,
       "row({b}{a})",
       "",
       "{a}",
       "b"},
      {"on a page turned by 90, side by side",
       {{'a', 10, 10, 40, 90, 90}, {'b', 60, 10, 90, 90, 90}},
       90,
       "{ab}",
       "",
       "{ab}",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Kind kind : {Kind::kWord, Kind::kSpreadsheet}) {
      SCOPED_TRACE(kind == Kind::kWord ? "word processing" : "spreadsheet");
      const Placing placing(c.blocks, kind, c.angle);
      EXPECT_EQ(placing.Placed(), c.placed);
      EXPECT_EQ(placing.Rest(), c.rest);
      EXPECT_EQ(placing.result != nullptr, c.placed[0] != '{') << "the item in the cell's place";
      placing.ExpectEachBlockOnce();
    }
    const Placing html(c.blocks, Kind::kHtml, c.angle);
    EXPECT_EQ(html.Placed(), c.htmlPlaced);
    EXPECT_EQ(html.Rest(), c.htmlRest);
    EXPECT_EQ(html.result, nullptr);
    html.ExpectEachBlockOnce();
  }
}

TEST(CellTextSplitterTest, SubCellsMeetInTheGapAndKeepTheBorderOnTheCellsOwnSides) {
  // Apart across from 60 to 120: the middle is 90.
  const Placing placing({{'a', 10, 60, 60, 80}, {'b', 120, 50, 170, 70}}, Kind::kWord, 0);
  ASSERT_NE(placing.result, nullptr);
  ASSERT_EQ(placing.parent->GetChildCount(), 3u);
  EXPECT_EQ(placing.parent->GetChild(1), placing.result);
  EXPECT_NE(dynamic_cast<Row*>(placing.result.get()), nullptr);
  EXPECT_EQ(Box(placing.result->GetRect()), Box(Math::Rectangle(0, 100, 200, 0)));
  ASSERT_EQ(placing.result->GetChildCount(), 2u);
  struct Expected {
    Math::Rectangle rect;
    BorderParams sides[4];
  };
  const Expected expected[] = {{Math::Rectangle(0, 100, 90, 0), {kLeft, kTop, kHidden, kHidden}},
                               {Math::Rectangle(90, 100, 200, 0), {kHidden, kTop, kRight, kHidden}}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("sub-cell " + std::to_string(i));
    const auto* sub = dynamic_cast<const Cell*>(placing.result->GetChild(i).get());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Box(sub->GetRect()), Box(expected[i].rect));
    ASSERT_NE(sub->GetBorder(), nullptr);
    for (int side = 0; side < 4; ++side) {
      SCOPED_TRACE("side " + std::to_string(side));
      const BorderParams& want = expected[i].sides[side];
      EXPECT_EQ(sub->GetBorder()->IsVisible(side), want.visible);
      EXPECT_EQ(sub->GetBorder()->GetColour(side), want.colour);
      EXPECT_EQ(sub->GetBorder()->GetWidth(side), want.width);
    }
    EXPECT_TRUE(sub->GetElementIds().empty());
    EXPECT_TRUE(sub->GetBackground().present);
    EXPECT_EQ(sub->GetBackground().colour, 0xeeeeeeu);
  }
}

TEST(CellTextSplitterTest, OnAPageTurnedBy90TheCutRunsAcrossThePage) {
  // Upright, a is left of b; on the page b lies below a, apart from 40 to 60: rows meet at 50.
  const Placing placing({{'a', 10, 60, 40, 90, 90}, {'b', 10, 10, 40, 40, 90}}, Kind::kWord, 90);
  ASSERT_NE(placing.result, nullptr);
  ASSERT_EQ(placing.result->GetChildCount(), 2u);
  EXPECT_EQ(Box(placing.result->GetChild(0)->GetRect()), Box(Math::Rectangle(0, 50, 200, 0)));
  EXPECT_EQ(Box(placing.result->GetChild(1)->GetRect()), Box(Math::Rectangle(0, 100, 200, 50)));
  // The lower sub-cell lies on the cell's left, right and (hidden) bottom, not on its top.
  const auto border = static_cast<const Cell&>(*placing.result->GetChild(0)).GetBorder();
  EXPECT_TRUE(border->IsVisible(0));
  EXPECT_FALSE(border->IsVisible(1));
  EXPECT_TRUE(border->IsVisible(2));
}

TEST(CellTextSplitterTest, ACellItsParentDoesNotHoldKeepsItsTextByLines) {
  auto parent = std::make_shared<Row>(Math::Rectangle(0, 100, 200, 0));
  Cell cell(Math::Rectangle(0, 100, 200, 0), ElementIds{}, nullptr, CellBackground{});
  std::vector<TextBlock> blocks = {MakeBlock({'a', 10, 60, 60, 80}), MakeBlock({'b', 120, 50, 170, 70})};
  std::vector<TextBlock> rest;
  CellTextPlacer placer(cell, *parent, {&blocks[0], &blocks[1]}, rest, MakeAnalyser(Kind::kWord, 0));
  EXPECT_EQ(placer.Run(), nullptr);
  EXPECT_EQ(cell.GetTextBlocks().size(), 1u);
  EXPECT_EQ(rest.size(), 1u);
  EXPECT_EQ(parent->GetChildCount(), 0u);
}

}  // namespace
}  // namespace cell_text_splitter_test
}  // namespace Core
