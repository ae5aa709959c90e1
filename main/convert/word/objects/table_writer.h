#pragma once
// A table of the Word page as one WordprocessingML table ("w:tbl") whose grid keeps the page's
// geometry: the column and row boundaries become grid column widths and exact row heights, and
// each cell keeps its borders, fill, horizontal span, vertical merge and text. Lengths come in as
// page centimetres and go out as whole twips.
//
// Every grid column of a row is written: a cell that starts inside the span before it ends that
// span where it starts, a span past the last column stops at the grid's edge, and slots no cell
// covers are written as empty cells without borders, so no text is lost and no cell moves into
// another column.

#include <string>

#include "common/math/rectangle.h"
#include "main/convert/word/objects/table_object.h"
#include "main/convert/word/package/global_context.h"
#include "main/convert/word/properties/property.h"

namespace Converter::WordConverter {

using TableCell = TableObject::CellType;

// The whole "w:tbl" element.
std::wstring GenerateTable(GlobalContext& context, const TableObject& table);
std::wstring GenerateTableProperties(const Property& dialect, const TableObject& table);
std::wstring GenerateTableGrid(const TableObject& table);
// Row `index` of the grid, between row boundaries index and index + 1.
std::wstring GenerateRow(GlobalContext& context, const TableObject::Row& cells, std::size_t index,
                         const std::vector<float>& columnBoundaries, const std::vector<float>& rowBoundaries);
std::wstring GenerateRowProperties(const Property& dialect, float heightCm);
// `gridSpan` is the number of grid columns the cell takes in its row; 0 stands for its own span.
std::wstring GenerateCell(GlobalContext& context, const TableCell& cell, const Math::Rectangle& cellRect,
                          int gridSpan = 0);
std::wstring GenerateCellProperties(const Property& dialect, const TableCell& cell, const Math::Rectangle& cellRect,
                                    int gridSpan = 0);
// `side` is "top", "left", "bottom" or "right".
std::wstring GenerateCellBorder(const Property& dialect, const std::wstring& side,
                                const Preprocessing::CellSide& border);
// The cell's text as paragraphs; empty when it has none to write.
std::wstring GenerateCellContent(GlobalContext& context, const TableCell& cell, const Math::Rectangle& cellRect);

}  // namespace Converter::WordConverter
