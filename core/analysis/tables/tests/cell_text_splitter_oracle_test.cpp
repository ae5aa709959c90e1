// The cell-text placer on the blocks the program builds from a page of ruled cells whose text
// reportlab sets out in columns and rows without lines between them (make_split_cells_fixture.py):
// with the word-processing and spreadsheet analysers each cell is cut as the generator means and
// each sub-cell holds the words it put there, and the words pdftotext boxes lie in the sub-cells
// that hold them; with HTML's no cell is cut; and the words of all
// cells with the free text are those pdftotext reads off the page, none lost or doubled.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/analysis/tables/cell_text_placer.h"
#include "core/analysis/tables/column.h"
#include "core/analysis/tables/html_cell_text_param_analyser.h"
#include "core/analysis/tables/row.h"
#include "core/analysis/tables/spreadsheet_cell_text_param_analyser.h"
#include "core/analysis/tables/table.h"
#include "core/analysis/tables/tests/reportlab_fixture.h"
#include "core/analysis/tables/tests/table_words.h"
#include "core/analysis/tables/word_cell_text_param_analyser.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "testing/open_document.h"
#include "testing/tool_runner.h"

namespace Core {
namespace cell_text_splitter_oracle_test {
namespace {

using Json = nlohmann::json;
using AnalysisTest::Sorted;
using AnalysisTest::Words;
using AnalysisTest::WordsOf;

Math::Rectangle RectOf(const Json& box) {
  return Math::Rectangle(box[0].get<float>(), box[3].get<float>(), box[2].get<float>(), box[1].get<float>());
}

// "none" for a cell left whole, else the kind of the item cut out of it.
std::string CutOf(const Item& item) {
  if (dynamic_cast<const Cell*>(&item)) return "none";
  return dynamic_cast<const Row*>(&item) ? "row" : "column";
}

struct Placed {
  std::shared_ptr<Table> table = std::make_shared<Table>(Math::Point(0, 0));
  std::vector<TextBlock> freeText;
};

// One row per cell of the generator, each cell given the page's blocks whose centre it holds.
Placed PlaceCells(Page& page, const Json& cells, std::shared_ptr<BaseCellTextParamAnalyser> analyser) {
  Placed placed;
  for (const Json& spec : cells) {
    const Math::Rectangle rect = RectOf(spec["rect"]);
    auto row = std::make_shared<Row>(rect);
    auto cell = std::make_shared<Cell>(rect, ElementIds{}, nullptr, CellBackground{});
    row->AddChild(cell);
    placed.table->AddChild(row);
    std::vector<TextBlock*> blocks;
    for (int i = 0; i < page.GetTextBlockCount(); ++i) {
      TextBlock& block = page.GetTextBlock(i);
      if (rect.Contains(block.GetOutline().GetBound().GetCenter())) blocks.push_back(&block);
    }
    CellTextPlacer(*cell, *row, blocks, placed.freeText, analyser).Run();
  }
  return placed;
}

class CellTextSplitterOracleTest : public testing::Test {
 protected:
  void SetUp() override {
    fixture_ = AnalysisTest::MakeReportlabFixture("make_split_cells_fixture.py", "split_cells", false);
    document_ = std::make_unique<KeloTest::OpenDocument>(EngineServices());
    document_->Load(Pdf());
    page_ = static_cast<Page*>(document_->GetPage(0));
    page_->PrepareTextBlocks();
  }
  std::filesystem::path Pdf() const { return fixture_->scratch / "split_cells.pdf"; }
  const Json& Cells() const { return fixture_->expected["cells"]; }

  std::unique_ptr<AnalysisTest::ReportlabFixture> fixture_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  Page* page_ = nullptr;
};

TEST_F(CellTextSplitterOracleTest, EachCellIsCutAsTheGeneratorMeans) {
  for (const bool spreadsheet : {false, true}) {
    SCOPED_TRACE(spreadsheet ? "spreadsheet" : "word processing");
    std::shared_ptr<BaseCellTextParamAnalyser> analyser;
    if (spreadsheet) {
      analyser = std::make_shared<SpreadsheetCellTextParamAnalyser>();
    } else {
      analyser = std::make_shared<WordCellTextParamAnalyser>();
    }
    const Placed placed = PlaceCells(*page_, Cells(), analyser);
    ASSERT_EQ(placed.table->GetChildCount(), Cells().size());
    for (std::size_t c = 0; c < Cells().size(); ++c) {
      const Json& spec = Cells()[c];
      SCOPED_TRACE("cell " + spec["rect"].dump());
      const Item& item = *placed.table->GetChild(c)->GetChild(0);
      EXPECT_EQ(CutOf(item), spec["cut"].get<std::string>());
      std::vector<Cell*> leaves;
      const_cast<Item&>(item).CollectCells(leaves);
      ASSERT_EQ(leaves.size(), spec["pieces"].size());
      for (std::size_t i = 0; i < leaves.size(); ++i) {
        EXPECT_EQ(Sorted(WordsOf(leaves[i]->GetTextBlocks())), Sorted(spec["pieces"][i].get<Words>())) << i;
        EXPECT_TRUE(RectOf(spec["rect"]).Contains(leaves[i]->GetRect()));
      }
    }
    EXPECT_TRUE(placed.freeText.empty()) << "every block has a cell of its own";
  }
}

// HTML takes any blocks as one cell's text; a cell still keeps one block per line.
TEST_F(CellTextSplitterOracleTest, HtmlCutsNoCell) {
  const Placed placed = PlaceCells(*page_, Cells(), std::make_shared<HtmlCellTextParamAnalyser>());
  for (std::size_t c = 0; c < Cells().size(); ++c) {
    const Json& spec = Cells()[c];
    SCOPED_TRACE("cell " + spec["rect"].dump());
    const auto* cell = dynamic_cast<const Cell*>(placed.table->GetChild(c)->GetChild(0).get());
    ASSERT_NE(cell, nullptr);
    Words all;
    for (const Json& piece : spec["pieces"]) {
      for (const Json& word : piece) all.push_back(word.get<std::string>());
    }
    const Words kept = Sorted(WordsOf(cell->GetTextBlocks()));
    all = Sorted(all);
    EXPECT_TRUE(std::includes(all.begin(), all.end(), kept.begin(), kept.end()));
    if (spec["cut"] == "none") {
      EXPECT_EQ(kept, all);
    }
  }
}

TEST_F(CellTextSplitterOracleTest, TheCellsAndTheFreeTextHoldTheWordsPdftotextReads) {
  KELO_REQUIRE_TOOL("pdftotext");
  const KeloTest::ToolResult theirs = KeloTest::RunTool("pdftotext", {"-raw", Pdf().string(), "-"});
  ASSERT_TRUE(theirs.Succeeded()) << theirs;
  for (const int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    std::shared_ptr<BaseCellTextParamAnalyser> analyser;
    if (kind == 0) analyser = std::make_shared<WordCellTextParamAnalyser>();
    if (kind == 1) analyser = std::make_shared<SpreadsheetCellTextParamAnalyser>();
    if (kind == 2) analyser = std::make_shared<HtmlCellTextParamAnalyser>();
    const Placed placed = PlaceCells(*page_, Cells(), analyser);
    std::vector<Cell*> cells;
    placed.table->CollectCells(cells);
    Words ours = WordsOf(placed.freeText);
    for (const Cell* cell : cells) {
      const Words more = WordsOf(cell->GetTextBlocks());
      ours.insert(ours.end(), more.begin(), more.end());
    }
    EXPECT_EQ(Sorted(ours), Sorted(WordsOf(theirs.output)));
  }
}

// pdftotext's words with their boxes on the page (its y runs down from the page's top).
struct BoxedWord {
  std::string text;
  Math::Point centre;
};

std::vector<BoxedWord> PdftotextWords(const std::filesystem::path& pdf, float pageHeight) {
  const KeloTest::ToolResult result = KeloTest::RunTool("pdftotext", {"-bbox-layout", pdf.string(), "-"});
  EXPECT_TRUE(result.Succeeded()) << result;
  std::vector<BoxedWord> words;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find("<word ");
    if (at == std::string::npos) continue;
    float box[4] = {};
    const char* names[4] = {"xMin=\"", "yMin=\"", "xMax=\"", "yMax=\""};
    for (int i = 0; i < 4; ++i) box[i] = std::stof(line.substr(line.find(names[i], at) + 6));
    const std::size_t start = line.find('>', at) + 1;
    words.push_back({line.substr(start, line.find("</word>", start) - start),
                     Math::Point((box[0] + box[2]) / 2, pageHeight - (box[1] + box[3]) / 2)});
  }
  return words;
}

TEST_F(CellTextSplitterOracleTest, EachWordPdftotextBoxesLiesInTheSubCellThatHoldsIt) {
  KELO_REQUIRE_TOOL("pdftotext");
  const std::vector<BoxedWord> words = PdftotextWords(Pdf(), 792);
  ASSERT_FALSE(words.empty());
  const Placed placed = PlaceCells(*page_, Cells(), std::make_shared<WordCellTextParamAnalyser>());
  std::vector<Cell*> cells;
  placed.table->CollectCells(cells);
  for (const BoxedWord& word : words) {
    SCOPED_TRACE(word.text);
    const auto in =
        std::find_if(cells.begin(), cells.end(), [&](const Cell* c) { return c->GetRect().Contains(word.centre); });
    ASSERT_NE(in, cells.end());
    const Words held = WordsOf((*in)->GetTextBlocks());
    EXPECT_NE(std::find(held.begin(), held.end(), word.text), held.end());
  }
}

}  // namespace
}  // namespace cell_text_splitter_oracle_test
}  // namespace Core
