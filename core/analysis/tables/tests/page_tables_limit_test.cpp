// Table detection under the ceiling of what one page's text blocks may hold: the blocks of every
// cell and of the free text share one budget, and a detection that reaches it keeps the blocks
// made and says so in its context, as the page's own build does, instead of passing a cut text
// off as the page's whole text.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/html_cell_text_param_analyser.h"
#include "core/analysis/tables/page_tables.h"
#include "core/analysis/tables/word_cell_text_param_analyser.h"
#include "core/analysis/text/text_block_limit.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace page_tables_limit_test {
namespace {

// A ruled table of two cells, "aaaa bbbb" and "cccc", above a line of free text: 9 words and
// spaces in all.
std::string TablePage() {
  const std::string content =
      "0 0 0 RG 1 w 50 500 200 100 re S 150 500 m 150 600 l S "
      "BT /F1 10 Tf 60 545 Td (aaaa bbbb) Tj ET BT /F1 10 Tf 160 545 Td (cccc) Tj ET "
      "BT /F1 10 Tf 60 300 Td (dddd eeee ffff) Tj ET";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 700] /Contents 4 0 R "
                "/Resources << /Font << /F1 5 0 R >> >> >>");
  pdf.AddStream(4, "", content);
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

// The text of every block the detection made, each without its line ends: those of the cells in
// brackets, then those of the free text in braces.
std::string TextOf(const PageTableContext& context) {
  std::wstring text;
  for (const PageTableResult& result : context.tables) {
    std::vector<Cell*> cells;
    result.item->CollectCells(cells);
    for (const Cell* cell : cells) {
      for (const TextBlock& block : cell->GetTextBlocks()) text += L"[" + block.GetText() + L"]";
    }
  }
  for (const TextBlock& block : context.freeText) text += L"{" + block.GetText() + L"}";
  std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
  return Common::WideToUtf8(text);
}

// What a detection at the ceiling says: the ceiling and the characters of the cells and of the
// free text that no block holds.
std::string Reached(int ceiling, int leftOut) {
  return "the text blocks of the page reach their limit of " + std::to_string(ceiling) + " words and spaces; " +
         std::to_string(leftOut) + " characters are left out";
}

class PageTablesLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(scratch_ / "Café таблица.pdf", std::ios::binary) << TablePage();
    document_ = std::make_unique<KeloTest::OpenDocument>(EngineServices());
    document_->Load(scratch_ / "Café таблица.pdf");
  }
  Page& FirstPage() {
    Page& page = static_cast<Page&>(*document_->GetPage(0));
    page.Load();
    return page;
  }

  KeloTest::ScratchFolder scratch_{"page_tables_limit_"};
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

TEST_F(PageTablesLimitTest, DetectionAtTheCeilingKeepsItsBlocksAndSaysSo) {
  struct Case {
    const char* name;
    // No value: the detection's own budget.
    std::optional<std::size_t> ceiling;
    bool keepsTextInCells;
    std::string text;
    std::string limit;
  };
  const Case cases[] = {
      {"far below the ceiling", std::nullopt, true, "[aaaa bbbb][cccc]{dddd eeee ffff}", ""},
      {"every run within it", 9, true, "[aaaa bbbb][cccc]{dddd eeee ffff}", ""},
      {"the free text cut after the cells", 6, true, "[aaaa bbbb][cccc]{dddd}", Reached(6, 9)},
      {"the cells share the budget", 2, true, "[aaaa]", Reached(2, 22)},
      {"cell text moved to the free text", 6, false, "{dddd}{aaaa bbbb}{cccc}", Reached(6, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Page& page = FirstPage();
    PageTableContext context(page);
    std::vector<std::unique_ptr<PageElement>> created;
    CollectPageElements(page, context.elements);
    std::shared_ptr<BaseCellTextParamAnalyser> analyser;
    if (c.keepsTextInCells) {
      analyser = std::make_shared<WordCellTextParamAnalyser>();
    } else {
      analyser = std::make_shared<HtmlCellTextParamAnalyser>();
    }
    {
      std::optional<TextBlockLimit::Scope> outer;
      if (c.ceiling) outer.emplace(*c.ceiling);
      AnalysePageTables(context, created, analyser);
    }
    EXPECT_EQ(TextOf(context), c.text);
    EXPECT_EQ(context.textLimit, c.limit);
    ReleasePageElements(context.elements, created);
  }
}

TEST_F(PageTablesLimitTest, GroupedTextAtTheCeilingSaysSo) {
  struct Case {
    const char* name;
    std::size_t ceiling;
    std::string limit;
  };
  const Case cases[] = {
      {"within it", 9, ""},
      {"after the lines on the table's baseline", 4, Reached(4, 14)},
      {"within the first line", 2, Reached(2, 22)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PageTableContext context(FirstPage());
    {
      const TextBlockLimit::Scope outer(c.ceiling);
      ExtractGroupedText(context);
    }
    EXPECT_EQ(context.textLimit, c.limit);
  }
}

}  // namespace
}  // namespace page_tables_limit_test
}  // namespace Core
