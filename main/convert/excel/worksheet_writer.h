#pragma once
// One table written as a SpreadsheetML worksheet: columns, rows and cells with their merges and
// style references, and each cell's data as rich text or a number. Lines end with LF.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "main/convert/excel/style_manager.h"
#include "main/convert/excel/table_object.h"
#include "main/convert/excel/text_object.h"
#include "main/convert/preprocessing/text/text_run.h"

namespace Converter::ExcelConverter {

// The sheet's lengths are points at this rounded rate.
constexpr double kPointsPerCentimetre = 28.35;

struct RunFont {
  std::wstring face;
  int size = 12;
  std::uint32_t colour = 0;
  bool bold = false;
  bool italic = false;
};

using Worksheets = std::vector<std::wstring>;

// Appends the table's worksheet, named "Table N" for the N worksheets before it; a table without
// rows writes nothing.
void WriteWorksheet(const TableObject& table, Worksheets& worksheets, StyleManager& styles);

void WriteData(const TextObject& text, std::wostream& out);

// "#rrggbb" of the low 24 bits.
std::wstring FormatHtmlColor(std::uint32_t colour);
RunFont GetRunFont(const Preprocessing::TextRun& run);
RunFont GetFirstRunFont(const TextObject& text);

}  // namespace Converter::ExcelConverter
