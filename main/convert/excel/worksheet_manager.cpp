/*
 * Builds a spreadsheet workbook in XML, one page at a time. AddPage collects a page's elements,
 * has its tables analysed and sends each resulting grid through AddTable, which arranges the cell
 * texts before the sheet is written; a page that yields no table has its free text laid out as a
 * grid instead. Sheets and styles accumulate in the manager across calls, and GetWorkbook joins
 * whatever has been gathered so far. Save encodes that text and writes it to disk, so pages have
 * to be added before it is called.
 */
#include "main/convert/excel/worksheet_manager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/text_conversion.h"
#include "core/analysis/tables/page_tables.h"
#include "core/analysis/tables/spreadsheet_cell_text_param_analyser.h"
#include "core/page/page/page.h"
#include "main/convert/excel/cell_text_maker.h"
#include "main/convert/excel/table_extractor.h"
#include "main/convert/excel/text_extractor.h"
#include "main/convert/font_repository.h"
#include "main/convert/output_units.h"
#include "main/convert/preprocessing/classify/build_page_transform.h"
#include "main/convert/preprocessing/text/form_text_elements.h"
#include "platform/atomic_file.h"

namespace Converter::ExcelConverter {

namespace {

// The grid rectangle a cell covers; its spans clipped to the grid.
Math::Rectangle CellBox(const TableObject& table, std::size_t row, std::size_t column, const Cell& cell) {
  const auto& xs = table.columnBoundaries;
  const auto& ys = table.rowBoundaries;
  if (xs.empty() || ys.empty()) return Math::Rectangle();
  // A span below 1 counts as 1, and the far edge stops at the last boundary: with 4 column
  // boundaries, a cell in column 2 spanning 3 ends at boundary 3, not 5.
  const std::size_t right = std::min(column + static_cast<std::size_t>(std::max(cell.columnSpan, 1)), xs.size() - 1);
  const std::size_t bottom = std::min(row + static_cast<std::size_t>(std::max(cell.rowSpan, 1)), ys.size() - 1);
  return Math::Rectangle(xs[std::min(column, xs.size() - 1)], ys[std::min(row, ys.size() - 1)], xs[right], ys[bottom]);
}

// A page's free texts laid out as a grid: texts whose vertical middles fall inside one band of
// lines share a row, and texts whose left edges lie within the edge tolerance of one another share
// a column, so text set in columns on the page keeps its columns in the sheet.
std::shared_ptr<TableObject> TextTable(const std::vector<Core::TextBlock>& blocks, const Math::Matrix& transform,
                                       TextBoxCalculator& boxes) {
  std::vector<std::shared_ptr<TextObject>> texts;
  for (const Core::TextBlock& block : blocks) {
    auto text = MakeMeasuredCellText(block, block.GetPhraseIterator(), block.GetPhraseEndIterator(), transform, &boxes);
    if (text) texts.push_back(std::move(text));
  }
  if (texts.empty()) return nullptr;
  // Top-down order is needed twice: the row bands below are built in one pass, and texts sharing a
  // cell are later merged in the order they were added.
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a->box.top < b->box.top; });

  std::vector<float> lefts;
  float right = texts.front()->box.right;
  for (const auto& text : texts) {
    lefts.push_back(text->box.left);
    right = std::max(right, text->box.right);
  }
  std::sort(lefts.begin(), lefts.end());
  std::vector<float> columns{lefts.front()};
  for (const float left : lefts) {
    // Compared with the column's first left edge, not the previous text's, so small steps cannot
    // chain into one wide column: lefts 1.0, 1.15 and 1.3 give columns at 1.0 and 1.3.
    if (left - columns.back() > TextExtractor::kEdgeTolerance) columns.push_back(left);
  }

  std::vector<std::size_t> rowOf;
  std::vector<float> rows;
  float bandBottom = 0;
  for (const auto& text : texts) {
    const float middle = (text->box.top + text->box.bottom) / 2;
    // A band grows with each text that joins it. After a text from 1.0 to 1.5, one from 1.1 to 1.6
    // has its middle at 1.35 and joins, moving the band's end to 1.6; one from 1.55 to 2.05 has
    // its middle at 1.8 and starts a new row.
    if (rows.empty() || middle > bandBottom) {
      rows.push_back(text->box.top);
      bandBottom = text->box.bottom;
    } else {
      bandBottom = std::max(bandBottom, text->box.bottom);
    }
    rowOf.push_back(rows.size() - 1);
  }
  float bottom = bandBottom;
  for (const auto& text : texts) bottom = std::max(bottom, text->box.bottom);

  auto table = std::make_shared<TableObject>(Math::Rectangle(columns.front(), rows.front(), right, bottom));
  table->columnBoundaries = columns;
  // The closing edges make each boundary list one longer than its column or row count, which
  // CellBox relies on to find a cell's far side.
  table->columnBoundaries.push_back(right);
  table->rowBoundaries = rows;
  table->rowBoundaries.push_back(bottom);
  table->columnCount = static_cast<int>(columns.size());
  table->rowCount = static_cast<int>(rows.size());
  table->CreateEmptyGrid();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto at = std::upper_bound(columns.begin(), columns.end(), texts[i]->box.left);
    // The first column starts at the smallest left edge, so the search lands past at least one
    // entry and the subtraction cannot wrap.
    const std::size_t column = static_cast<std::size_t>(at - columns.begin()) - 1;
    auto& cell = table->grid[rowOf[i]][column];
    if (!cell) cell = std::make_shared<Cell>();
    cell->texts.push_back(std::move(texts[i]));
  }
  return table;
}

}  // namespace

void WorksheetManager::AddTable(TableObject& table) {
  for (std::size_t r = 0; r < table.grid.size(); ++r) {
    for (std::size_t c = 0; c < table.grid[r].size(); ++c) {
      const auto& cell = table.grid[r][c];
      // Spans are resolved first, so a merged cell's text is aligned against the whole area it
      // covers.
      if (cell) TextExtractor::AnalyseCellText(cell->texts, CellBox(table, r, c, *cell));
    }
  }
  WriteWorksheet(table, worksheets_, styles_);
}

int WorksheetManager::AddPage(Core::Page& page, const std::function<bool()>& cancelled) {
  const std::size_t before = worksheets_.size();
  Core::PageTableContext context(page);
  auto analyser = std::make_shared<Core::SpreadsheetCellTextParamAnalyser>();
  const int rotation = page.GetRotation();
  analyser->angle = rotation;
  std::vector<std::unique_ptr<Core::PageElement>> created;
  Core::CollectPageElements(page, context.elements);
  // Form text joins the elements before the analysis so that it can take part in it.
  Preprocessing::AddFormText(page, context.elements, nullptr);
  Core::AnalysePageTables(context, created, analyser);
  const Math::Matrix transform =
      Preprocessing::BuildPageTransform(kCentimetresPerPoint, rotation, page.GetCropBox(), true, 1.0f);
  // Created on first use and kept for later pages; it must exist before the extractor's callback
  // or the free text layout uses it.
  if (!boxes_) boxes_ = std::make_unique<TextBoxCalculator>(BuildFontNameMap());
  TableExtractor extractor([this](const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                  const Core::PhraseIterator& end, const Math::Matrix& cellTransform, int /*rotation*/,
                                  const Preprocessing::LinkRecords& /*links*/) {
    return MakeMeasuredCellText(block, begin, end, cellTransform, boxes_.get());
  });
  bool anyTable = false;
  for (const Core::PageTableResult& found : context.tables) {
    // Sheets already added before a cancellation stay and are counted in the result.
    if (cancelled && cancelled()) break;
    if (auto table = extractor.CreateTableObject(*found.item, transform, rotation, nullptr)) {
      anyTable = true;
      AddTable(*table);
    }
  }
  // Depends on tables actually built, not merely found, so a page whose table objects all come
  // back null still gets its free text. Cancellation is asked again because the loop may have
  // stopped early.
  if (!anyTable && !(cancelled && cancelled())) {
    if (auto table = TextTable(context.freeText, transform, *boxes_)) AddTable(*table);
  }
  // Comes last, after the found tables and the free text have been read.
  Core::ReleasePageElements(context.elements, created);
  return static_cast<int>(worksheets_.size() - before);
}

std::wstring WorksheetManager::GetWorkbook() const {
  std::wstring out;
  // The byte order mark has to be the very first character, ahead of the XML declaration.
  out += L"\uFEFF";
  out += L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += L"<?mso-application progid=\"Excel.Sheet\"?>\n";
  out +=
      L"<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
      L" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
      L" xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
      L" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\""
      L" xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n";
  out += L"<ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\"/>\n";
  // Styles are collected while sheets are written, yet the format places them before the
  // worksheets, hence the assembly here at the end.
  out += styles_.WriteStyles();
  for (const std::wstring& sheet : worksheets_) out += sheet;
  out += L"</Workbook>\r\n";
  return out;
}

Platform::ErrorCode WorksheetManager::Save(const std::filesystem::path& path) const {
  const std::string bytes = Common::WideToUtf8(GetWorkbook());
  Platform::AtomicFile file;
  // A set error code ends the save at once, so Commit is reached only after the whole text was
  // written without error.
  if (const auto error = file.Create(path)) return error;
  if (const auto error = file.Write(bytes.data(), bytes.size())) return error;
  return file.Commit();
}

}  // namespace Converter::ExcelConverter
