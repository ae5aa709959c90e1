#include "tools/kelo-bench/tables_report.h"

#include <memory>
#include <vector>

#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/html_cell_text_param_analyser.h"
#include "core/analysis/tables/spreadsheet_cell_text_param_analyser.h"
#include "core/analysis/tables/table_tree_dump.h"
#include "core/analysis/tables/word_cell_text_param_analyser.h"
#include "core/page/page/page.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "testing/page_table_search.h"
#include "tools/kelo-bench/phrase_groups_report.h"

namespace KeloBench {

Json TablesJson(Core::PageElementSequence& content) {
  KeloTest::PageTableSearch search;
  KeloTest::SearchPageTables(content, search);
  Json out = Json::array();
  for (const auto& table : search.tables) out.push_back(Core::DumpTableTree(*table));
  return out;
}

std::shared_ptr<Core::BaseCellTextParamAnalyser> MakeCellTextAnalyser(const std::string& name) {
  if (name == "word") return std::make_shared<Core::WordCellTextParamAnalyser>();
  if (name == "sheet") return std::make_shared<Core::SpreadsheetCellTextParamAnalyser>();
  if (name == "html") return std::make_shared<Core::HtmlCellTextParamAnalyser>();
  return nullptr;
}

void DetectPageTables(Core::PageTableContext& context,
                      const std::shared_ptr<Core::BaseCellTextParamAnalyser>& analyser) {
  std::vector<std::unique_ptr<Core::PageElement>> created;
  Core::CollectPageElements(*context.page, context.elements);
  analyser->angle = context.page->GetRotation();
  Core::AnalysePageTables(context, created, analyser);
  Core::ReleasePageElements(context.elements, created);
}

Json DetectionJson(const std::string& analyser, const Core::PageTableContext& context) {
  Json tables = Json::array();
  for (const Core::PageTableResult& result : context.tables) {
    std::vector<Core::Cell*> cells;
    result.item->CollectCells(cells);
    Json cellsJson = Json::array();
    for (const Core::Cell* cell : cells) {
      std::wstring text;
      for (const Core::TextBlock& block : cell->GetTextBlocks()) text += block.GetText();
      Json background = nullptr;
      if (cell->GetBackground().present) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(cell->GetBackground().colour & 0xFFFFFF));
        background = colour;
      }
      cellsJson.push_back({{"rect", Box(cell->GetRect())}, {"background", background}, {"text", Text(text)}});
    }
    tables.push_back({{"key", result.key}, {"rect", Box(result.item->GetRect())}, {"cells", std::move(cellsJson)}});
  }
  Json free = Json::array();
  for (const Core::TextBlock& block : context.freeText) free.push_back(Text(block.GetText()));
  return {{"analyser", analyser}, {"tables", std::move(tables)}, {"free", std::move(free)}};
}

void DrawDetection(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice,
                   const Core::PageTableContext& context) {
  const auto green = std::make_shared<Graphics::SolidBrush>(0xC000A040u);
  const auto darkGreen = std::make_shared<Graphics::SolidBrush>(0xE0005020u);
  const auto orange = std::make_shared<Graphics::SolidBrush>(0xC0FF8000u);
  for (const Core::PageTableResult& result : context.tables) {
    std::vector<Core::Cell*> cells;
    result.item->CollectCells(cells);
    for (const Core::Cell* cell : cells) StrokeBox(target, pageToDevice, cell->GetRect(), green);
    StrokeBox(target, pageToDevice, result.item->GetRect(), darkGreen);
  }
  for (const Core::TextBlock& block : context.freeText)
    StrokeBox(target, pageToDevice, block.GetOutline().GetBound(), orange);
}

}  // namespace KeloBench
