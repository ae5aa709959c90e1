// Table detection on the pages reportlab writes (make_page_tables_fixture.py), run the way a
// converter runs it, with each of the three cell-text analysers: the tables, their cells' texts and
// backgrounds, the nested tables and the free text are the generator's; tables too wide for word
// processing give their text to the free text there and stay for spreadsheets; HTML keeps no text
// in cells; pages beyond the limits have no tables. The words of every cell and of the free text,
// joined, are those pdftotext reads off the page, as are those of the page's grouped text. Tables
// that tbl lays out through groff and ghostscript are the generator's too.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/find_tables.h"
#include "core/analysis/tables/html_cell_text_param_analyser.h"
#include "core/analysis/tables/page_tables.h"
#include "core/analysis/tables/spreadsheet_cell_text_param_analyser.h"
#include "core/analysis/tables/tests/reportlab_fixture.h"
#include "core/analysis/tables/tests/table_words.h"
#include "core/analysis/tables/word_cell_text_param_analyser.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace page_tables_oracle_test {
namespace {

using Json = nlohmann::json;
using AnalysisTest::Sorted;
using AnalysisTest::Words;
using AnalysisTest::WordsOf;

std::string Joined(const Words& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

// The characters of the words, sorted: what is lost or doubled shows, however a producer's
// spacing splits the words.
std::string Characters(const Words& words) {
  std::string all;
  for (const std::string& word : words) all += word;
  std::sort(all.begin(), all.end());
  return all;
}

enum Kind { kWord, kSheet, kHtml };

std::shared_ptr<BaseCellTextParamAnalyser> MakeAnalyser(Kind kind) {
  if (kind == kWord) return std::make_shared<WordCellTextParamAnalyser>();
  if (kind == kSheet) return std::make_shared<SpreadsheetCellTextParamAnalyser>();
  return std::make_shared<HtmlCellTextParamAnalyser>();
}

// The page as a converter gets it: elements collected, the analyser turned with the page, the
// tables found and the text shared out, the elements released.
struct Converted {
  explicit Converted(Page& page) : context(page) {}
  PageTableContext context;
  float progress = 0;
};

std::unique_ptr<Converted> Convert(Page& page, Kind kind) {
  auto converted = std::make_unique<Converted>(page);
  std::vector<std::unique_ptr<PageElement>> created;
  CollectPageElements(page, converted->context.elements);
  auto analyser = MakeAnalyser(kind);
  analyser->angle = page.GetRotation();
  AnalysePageTables(converted->context, created, analyser,
                    [&converted](float percent) { converted->progress = percent; });
  ReleasePageElements(converted->context.elements, created);
  return converted;
}

class PageTablesOracleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fixture_ = AnalysisTest::MakeReportlabFixture("make_page_tables_fixture.py", "page_tables", false).release();
  }
  static void TearDownTestSuite() {
    delete fixture_;
    fixture_ = nullptr;
  }

  // A fresh document for each run: detection splits the page's phrases at spaces.
  void Open() {
    document_ = std::make_unique<KeloTest::OpenDocument>(EngineServices());
    document_->Load(fixture_->scratch / "page_tables.pdf");
  }
  Page& PageAt(std::size_t index) {
    Page& page = static_cast<Page&>(*document_->GetPage(static_cast<int>(index)));
    page.Load();
    return page;
  }
  static const Json& Pages() { return fixture_->expected["pages"]; }

  static AnalysisTest::ReportlabFixture* fixture_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

AnalysisTest::ReportlabFixture* PageTablesOracleTest::fixture_ = nullptr;

// Compares one table with the generator's, cells in tree order; `texts` false for cells that keep
// no text.
void ExpectTable(Item& item, const Json& expected, bool texts) {
  std::vector<Cell*> cells;
  item.CollectCells(cells);
  Words theirs, ours;
  std::vector<int> backgrounds;
  for (const Cell* cell : cells) {
    ours.push_back(Joined(WordsOf(cell->GetTextBlocks())));
    backgrounds.push_back(cell->GetBackground().present ? static_cast<int>(cell->GetBackground().colour) : -1);
  }
  if (expected["cells"].is_null()) {
    // Cells in an order of the table's own frame: the words the cells hold, as a set.
    Words all;
    for (const Cell* cell : cells) {
      const Words more = WordsOf(cell->GetTextBlocks());
      all.insert(all.end(), more.begin(), more.end());
    }
    EXPECT_EQ(Joined(Sorted(all)), texts ? Joined(expected["words"].get<Words>()) : "");
  } else {
    for (const Json& text : expected["cells"]) theirs.push_back(texts ? text.get<std::string>() : "");
    EXPECT_EQ(Joined(ours), Joined(theirs)) << "cells, in order";
    EXPECT_EQ(ours.size(), theirs.size());
  }
  // Colour values become bytes by truncation here and by rounding in the generator: one step.
  const auto shades = expected["backgrounds"].get<std::vector<int>>();
  ASSERT_EQ(backgrounds.size(), shades.size());
  for (std::size_t k = 0; k < shades.size(); ++k) {
    EXPECT_EQ(backgrounds[k] == -1, shades[k] == -1) << "cell " << k;
    if (backgrounds[k] == -1 || shades[k] == -1) continue;
    for (const int shift : {16, 8, 0}) EXPECT_NEAR(backgrounds[k] >> shift & 0xFF, shades[k] >> shift & 0xFF, 1) << k;
  }
  // The table holds its rows, or its columns.
  const std::size_t lines = item.GetChildCount();
  EXPECT_TRUE(lines == expected["rows"].get<std::size_t>() || lines == expected["columns"].get<std::size_t>()) << lines;
}

TEST_F(PageTablesOracleTest, EachAnalyserGetsTheTablesAndFreeTextTheGeneratorMeant) {
  for (const Kind kind : {kWord, kSheet, kHtml}) {
    SCOPED_TRACE(kind == kWord ? "word processing" : kind == kSheet ? "spreadsheet" : "HTML");
    Open();
    for (std::size_t i = 0; i < Pages().size(); ++i) {
      const Json& expected = Pages()[i];
      SCOPED_TRACE(expected["name"].get<std::string>());
      const auto converted = Convert(PageAt(i), kind);
      const auto& results = converted->context.tables;
      // The tables the page keeps, and the words that are free.
      std::vector<Json> tables;
      Words free = expected["free"].get<Words>();
      if (kind == kWord && expected.contains("word_free")) {
        for (const std::string& word : expected["word_free"].get<Words>()) free.push_back(word);
      }
      for (const Json& table : expected["tables"]) {
        if (kind == kWord && expected["wide"].get<bool>()) {
          for (const Json& text : table["cells"]) {
            for (const std::string& word : WordsOf(text.get<std::string>())) free.push_back(word);
          }
          continue;
        }
        tables.push_back(table);
        if (kind == kWord && table.contains("word_cells")) tables.back()["cells"] = table["word_cells"];
        const std::function<void(const Json&)> all = [&](const Json& t) {
          if (kind == kHtml) {
            for (const Json& text : t["cells"].is_null() ? t["words"] : t["cells"]) {
              for (const std::string& word : WordsOf(text.get<std::string>())) free.push_back(word);
            }
          }
          for (const Json& nested : t["nested"]) all(nested);
        };
        all(table);
      }
      // Results: each table, then the tables nested in it.
      std::size_t r = 0;
      for (const Json& table : tables) {
        ASSERT_LT(r, results.size()) << "too few tables";
        ExpectTable(*results[r].item, table, kind != kHtml);
        std::vector<std::shared_ptr<Item>> nested;
        CollectNestedTables(*results[r].item, nested);
        ASSERT_EQ(nested.size(), table["nested"].size());
        ++r;
        for (std::size_t n = 0; n < nested.size(); ++n) {
          ASSERT_LT(r, results.size());
          EXPECT_EQ(results[r].item, nested[n]) << "a nested table follows its table";
          ExpectTable(*nested[n], table["nested"][n], kind != kHtml);
          ++r;
        }
      }
      EXPECT_EQ(results.size(), r) << "tables found";
      EXPECT_EQ(Joined(Sorted(WordsOf(converted->context.freeText))), Joined(Sorted(free))) << "free text";
    }
  }
}

TEST_F(PageTablesOracleTest, TheCellsAndTheFreeTextHoldTheWordsPdftotextReads) {
  KELO_REQUIRE_TOOL("pdftotext");
  const std::string pdf = (fixture_->scratch / "page_tables.pdf").string();
  for (const Kind kind : {kWord, kSheet, kHtml}) {
    SCOPED_TRACE(kind);
    Open();
    for (std::size_t i = 0; i < Pages().size(); ++i) {
      SCOPED_TRACE(Pages()[i]["name"].get<std::string>());
      const std::string number = std::to_string(i + 1);
      const KeloTest::ToolResult theirs =
          KeloTest::RunTool("pdftotext", {"-raw", "-f", number, "-l", number, pdf, "-"});
      ASSERT_TRUE(theirs.Succeeded()) << theirs;
      const auto converted = Convert(PageAt(i), kind);
      Words ours = WordsOf(converted->context.freeText);
      std::set<const Cell*> seen;
      for (const PageTableResult& result : converted->context.tables) {
        std::vector<Cell*> cells;
        result.item->CollectCells(cells);
        for (const Cell* cell : cells) {
          if (!seen.insert(cell).second) continue;
          const Words more = WordsOf(cell->GetTextBlocks());
          ours.insert(ours.end(), more.begin(), more.end());
        }
      }
      // The page's text grouped without table detection, as a converter asks for it too.
      PageTableContext grouped(PageAt(i));
      ExtractGroupedText(grouped);
      const Words plain = WordsOf(grouped.freeText);
      // pdftotext reads text turned by 45 degrees letter by letter.
      if (Pages()[i].value("slanted", false)) {
        EXPECT_EQ(Characters(ours), Characters(WordsOf(theirs.output)));
        EXPECT_EQ(Characters(plain), Characters(WordsOf(theirs.output)));
      } else {
        EXPECT_EQ(Joined(Sorted(ours)), Joined(Sorted(WordsOf(theirs.output))));
        EXPECT_EQ(Joined(Sorted(plain)), Joined(Sorted(WordsOf(theirs.output)))) << "grouped text";
      }
    }
  }
}

// Tables that tbl lays out, through groff and ghostscript (make_groff_tables_fixture.py): ps2pdf
// sets a row's cells apart with word spacing and groff kerns with character spacing, so the
// tables, their cells' texts and the free text are the generator's only when the grouping measures
// gaps as they are drawn. The cells with the free text hold the words pdftotext reads.
TEST(PageTablesGroffOracleTest, TblTablesHaveTheGeneratorsCellsAndFreeText) {
  KELO_REQUIRE_TOOL("groff");
  KELO_REQUIRE_TOOL("ps2pdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder scratch;
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3", {KeloTest::SourcePath("core/analysis/tables/tests/make_groff_tables_fixture.py").string(),
                           scratch.Path().string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors;
  Json expected;
  std::ifstream(scratch / "groff_tables.json") >> expected;
  for (const Json& c : expected["cases"]) {
    SCOPED_TRACE(c["name"].get<std::string>());
    const std::string pdf = (scratch / c["file"].get<std::string>()).string();
    const KeloTest::ToolResult theirs = KeloTest::RunTool("pdftotext", {"-raw", pdf, "-"});
    ASSERT_TRUE(theirs.Succeeded()) << theirs;
    for (const Kind kind : {kWord, kSheet, kHtml}) {
      SCOPED_TRACE(kind);
      KeloTest::OpenDocument document(EngineServices());
      document.Load(pdf);
      Page& page = static_cast<Page&>(*document.GetPage(0));
      page.Load();
      const auto converted = Convert(page, kind);
      const auto& results = converted->context.tables;
      ASSERT_EQ(results.size(), c["tables"].size());
      Words free = c["free"].get<Words>();
      Words ours = WordsOf(converted->context.freeText);
      for (std::size_t t = 0; t < results.size(); ++t) {
        const Json& table = c["tables"][t];
        std::vector<Cell*> cells;
        results[t].item->CollectCells(cells);
        Words cellTexts, theirCells;
        for (const Cell* cell : cells) {
          const Words more = WordsOf(cell->GetTextBlocks());
          ours.insert(ours.end(), more.begin(), more.end());
          cellTexts.push_back(Joined(more));
        }
        // HTML keeps no text in cells: it is all free.
        for (const Json& text : table["cells"]) {
          theirCells.push_back(kind == kHtml ? "" : text.get<std::string>());
          if (kind != kHtml) continue;
          for (const std::string& word : WordsOf(text.get<std::string>())) free.push_back(word);
        }
        EXPECT_EQ(Joined(cellTexts), Joined(theirCells)) << "cells, in order";
        EXPECT_EQ(cellTexts.size(), theirCells.size());
        const std::size_t lines = results[t].item->GetChildCount();
        EXPECT_TRUE(lines == table["rows"].get<std::size_t>() || lines == table["columns"].get<std::size_t>()) << lines;
      }
      EXPECT_EQ(Joined(Sorted(WordsOf(converted->context.freeText))), Joined(Sorted(free))) << "free text";
      EXPECT_EQ(Joined(Sorted(ours)), Joined(Sorted(WordsOf(theirs.output))));
    }
    // The page's text grouped without table detection.
    KeloTest::OpenDocument document(EngineServices());
    document.Load(pdf);
    Page& page = static_cast<Page&>(*document.GetPage(0));
    page.Load();
    PageTableContext grouped(page);
    ExtractGroupedText(grouped);
    EXPECT_EQ(Joined(Sorted(WordsOf(grouped.freeText))), Joined(Sorted(WordsOf(theirs.output)))) << "grouped text";
  }
}

}  // namespace
}  // namespace page_tables_oracle_test
}  // namespace Core
