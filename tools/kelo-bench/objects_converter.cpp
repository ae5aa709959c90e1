#include "tools/kelo-bench/objects_converter.h"

#include <memory>
#include <string>
#include <utility>

#include "common/text_conversion.h"
#include "core/analysis/tables/page_tables.h"
#include "core/analysis/tables/spreadsheet_cell_text_param_analyser.h"
#include "core/page/page/page.h"
#include "main/convert/excel/cell_text_maker.h"
#include "main/convert/excel/table_extractor.h"
#include "main/convert/output_units.h"
#include "main/convert/preprocessing/classify/extractor.h"

namespace KeloBench {

namespace {

using Converter::ExcelConverter::ExtractedObject;

std::string Quoted(const std::wstring& text) {
  std::string out = "\"";
  for (char c : Common::WideToUtf8(text)) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n' || c == '\r') {
      out += c == '\n' ? "\\n" : "\\r";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string Numbers(const std::vector<float>& values) {
  std::string out;
  char number[32];
  for (const float value : values) {
    std::snprintf(number, sizeof number, " %.3f", static_cast<double>(value));
    out += number;
  }
  return out;
}

std::string Grid(const Converter::ExcelConverter::TableObject& table) {
  std::string out = std::to_string(table.rowCount) + " rows " + std::to_string(table.columnCount) + " columns\n";
  out += "  rows" + Numbers(table.rowBoundaries) + "\n  columns" + Numbers(table.columnBoundaries) + "\n";
  for (std::size_t r = 0; r < table.grid.size(); ++r) {
    out += "  row " + std::to_string(r) + ":";
    for (std::size_t c = 0; c < table.grid[r].size(); ++c) {
      const auto& cell = table.grid[r][c];
      if (!cell) continue;
      std::wstring text;
      for (const auto& object : cell->texts) {
        if (!text.empty()) text += L'\n';
        text += Converter::ExcelConverter::GetPlainText(*object);
      }
      out += " [" + std::to_string(c) + " " + std::to_string(cell->rowSpan) + "x" + std::to_string(cell->columnSpan) +
             " " + Quoted(text) + "]";
    }
    out += "\n";
  }
  return out;
}

}  // namespace

ObjectsConverter::ObjectsConverter(Core::Document& document, std::vector<int> pages, Converter::ConversionPort& port,
                                   std::FILE* out)
    : Converter::BaseConverter(document, std::move(pages), nullptr, port), out_(out) {}

void ObjectsConverter::ConvertPage(Converter::PageData& data) {
  Core::Page& page = *data.page;
  const int rotation = page.GetRotation();
  Core::PageTableContext context(page);
  auto analyser = std::make_shared<Core::SpreadsheetCellTextParamAnalyser>();
  analyser->angle = rotation;
  std::vector<std::unique_ptr<Core::PageElement>> created;
  Core::CollectPageElements(page, context.elements);
  Core::AnalysePageTables(context, created, analyser);

  const auto tables =
      std::make_shared<Converter::ExcelConverter::TableExtractor>(Converter::ExcelConverter::MakeCellText);
  Converter::Preprocessing::Extractor<ExtractedObject>::Steps steps;
  steps.Register<Converter::Preprocessing::ElementKind::Table>(
      [tables](Core::Item& table, const Math::Matrix& transform, int turn,
               const Converter::Preprocessing::LinkRecords& links) -> std::shared_ptr<ExtractedObject> {
        return tables->CreateTableObject(table, transform, turn, links);
      });
  const Converter::Preprocessing::Extractor<ExtractedObject> builder(Converter::kCentimetresPerPoint, extractor_,
                                                                     steps);
  const Math::Matrix transform = builder.BuildPageTransform(rotation, page.GetCropBox(), true, 1.0f);
  const auto objects = builder.ExtractPageObjects(data, context.tables, transform, rotation);
  std::string out = "page " + std::to_string(data.pageIndex + 1) + " rotation " + std::to_string(rotation) + "\n";
  std::size_t next = 0;
  for (const auto& object : objects) {
    if (const auto* table = dynamic_cast<const Converter::ExcelConverter::TableObject*>(object.get())) {
      ++tables_;
      out += "table " + std::to_string(next++) + ": " + Grid(*table);
    }
  }
  Core::ReleasePageElements(context.elements, created);
  if (out_) std::fwrite(out.data(), 1, out.size(), out_);
}

}  // namespace KeloBench
