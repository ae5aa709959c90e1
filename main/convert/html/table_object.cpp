/*
 * Writes the markup row by row from the counts, boundaries and grid as they stand. Row heights and
 * column widths are the gaps between neighbouring boundaries, and a cell's borders and fill go to
 * the style manager, which returns the class name the td carries.
 */
#include "main/convert/html/table_object.h"

namespace Converter::HtmlConverter {

void TableObject::Write(std::wostream& out, StyleManager& styles) {
  out << L"<table style=\"position:absolute; left:" << bounds.left << L"in;top:" << bounds.top << L"in;width:"
      << BoundsWidth(bounds) << L"in;height:" << BoundsHeight(bounds) << L"in;\" >\n";
  out.flush();
  // A negative count would turn into a huge unsigned number, so it counts as no rows.
  for (std::size_t row = 0; row < static_cast<std::size_t>(rowCount > 0 ? rowCount : 0); ++row) {
    WriteRow(out, styles, row);
  }
  out << L"</table>\n";
}

void TableObject::WriteRow(std::wostream& out, StyleManager& styles, std::size_t row) {
  // Boundaries 0, 0.5, 2 give rows of 0.5 and 1.5 inches; a row without a closing boundary gets 0.
  const float height = row + 1 < rowBoundaries.size() ? rowBoundaries[row + 1] - rowBoundaries[row] : 0.0f;
  out << L"<tr style=\"height:" << height << L"in;\">\n";
  for (std::size_t column = 0; column < static_cast<std::size_t>(columnCount > 0 ? columnCount : 0); ++column) {
    WriteCell(out, styles, row, column);
  }
  out << L"</tr>\n";
}

void TableObject::WriteCell(std::wostream& out, StyleManager& styles, std::size_t row, std::size_t column) {
  const float width =
      column + 1 < columnBoundaries.size() ? columnBoundaries[column + 1] - columnBoundaries[column] : 0.0f;
  // A position no found cell covers is an empty cell without borders or fill, so that every row
  // keeps its columns.
  static const Cell kEmpty;
  const Cell* cell = &kEmpty;
  if (row < grid.size() && column < grid[row].size() && grid[row][column]) cell = grid[row][column].get();
  out << L"<td class=\"" << styles.GetStyleName(*cell) << L"\" style=\"width:" << width << L"in;\">\n</td>\n";
}

}  // namespace Converter::HtmlConverter
