#include "bench/tables_report.h"

#include <memory>
#include <vector>

#include "bench/json_text.h"
#include "bench/phrase_groups_report.h"
#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/html_cell_text_param_analyser.h"
#include "core/analysis/tables/spreadsheet_cell_text_param_analyser.h"
#include "core/analysis/tables/table_tree_dump.h"
#include "core/analysis/tables/word_cell_text_param_analyser.h"
#include "core/page/page/page.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "testing/page_table_search.h"

namespace KeloBench {

std::string TablesJson(Core::PageElementSequence& content) {
  KeloTest::PageTableSearch search;
  KeloTest::SearchPageTables(content, search);
  const auto& tables = search.tables;
  std::string out = "\"tables\": [";
  for (std::size_t i = 0; i < tables.size(); ++i) {
    out += (i ? ", " : "") + Quoted(Common::Utf8ToWide(Core::DumpTableTree(*tables[i])));
  }
  return out + "]";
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

std::string DetectionJson(const std::string& analyser, const Core::PageTableContext& context) {
  std::string out = "\"detection\": {\"analyser\": " + Quoted(Common::Utf8ToWide(analyser)) + ", \"tables\": [";
  for (std::size_t t = 0; t < context.tables.size(); ++t) {
    const Core::PageTableResult& result = context.tables[t];
    out += std::string(t ? "," : "") + "\n  {\"key\": " + std::to_string(result.key) +
           ", \"rect\": " + Box(result.item->GetRect()) + ", \"cells\": [";
    std::vector<Core::Cell*> cells;
    result.item->CollectCells(cells);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const Core::Cell& cell = *cells[c];
      std::wstring text;
      for (const Core::TextBlock& block : cell.GetTextBlocks()) text += block.GetText();
      std::string background = "null";
      if (cell.GetBackground().present) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "\"#%06X\"",
                      static_cast<unsigned>(cell.GetBackground().colour & 0xFFFFFF));
        background = colour;
      }
      out += std::string(c ? ", " : "") + "{\"rect\": " + Box(cell.GetRect()) + ", \"background\": " + background +
             ", \"text\": " + Quoted(text) + "}";
    }
    out += "]}";
  }
  out += "], \"free\": [";
  for (std::size_t b = 0; b < context.freeText.size(); ++b)
    out += (b ? ", " : "") + Quoted(context.freeText[b].GetText());
  return out + "]}";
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
