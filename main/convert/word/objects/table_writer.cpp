/*
 * Turns one table object into WordprocessingML text, building each element as a string that its
 * caller appends. GenerateTable works out the usable grid, then writes table properties, grid
 * columns and rows; GenerateRow lays its cells out on the grid and hands each slot's rectangle and
 * span to the cell functions. A Property made from the context travels down as the dialect, and
 * its ownPackage flag picks element names, attribute names, colour form and element order. The
 * rotation of a cell's first text decides both the direction in its properties and the way its
 * content is written, so those two functions round the angle through the same helper.
 */
#include "main/convert/word/objects/table_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "main/convert/output_units.h"
#include "main/convert/word/properties/paragraph_property.h"
#include "main/convert/word/properties/text_paragraphs.h"
#include "main/convert/word/properties/whole_number.h"

namespace Converter::WordConverter {

namespace {

// Twips of a length in centimetres, as a whole number.
std::wstring TableTwips(double cm) { return WholeNumber(cm * kTwipsPerCentimetre); }

// The RGB of a packed colour as six hexadecimal digits; the Word 2003 dialect writes it as the
// table markup always did, with "#" and lower case, OOXML as its schema has it.
std::wstring TableColour(const Property& dialect, std::int32_t colour) {
  // Six digits and the terminator fit, because the mask below keeps the value under 0x1000000.
  wchar_t digits[8] = {};
  // The top byte is dropped, so 0xFFFFFF00 becomes FFFF00 in OOXML and #ffff00 in the other
  // dialect.
  const auto rgb = static_cast<unsigned>(colour) & 0xFFFFFFu;
  std::swprintf(digits, 8, dialect.ownPackage ? L"%06X" : L"%06x", rgb);
  return dialect.ownPackage ? std::wstring(digits) : L"#" + std::wstring(digits);
}

// Whole degrees, halves away from zero; the cell's direction and its content follow the same.
int TableTextDegrees(float angle) {
  // lround has no defined result for NaN or infinity, so such an angle counts as unturned.
  if (!std::isfinite(angle)) return 0;
  return static_cast<int>(std::lround(angle));
}

// Only exact quarter turns match here, after rounding; 45 or 180 degrees is neither downward nor
// upward and gets no direction element.
bool TableTextReadsDownward(int angle) { return angle == 90 || angle == -270; }
bool TableTextReadsUpward(int angle) { return angle == 270 || angle == -90; }

// A table cell must hold at least one paragraph, so a cell without text gets this one.
const wchar_t* kTableEmptyCellParagraph = L"<w:p><w:r><w:t></w:t></w:r></w:p>\n";

// One grid position of a row: the cell written there and how many grid columns it takes.
struct TableRowSlot {
  // Null marks a filler slot, which GenerateRow writes as an empty cell.
  const TableCell* cell = nullptr;
  std::size_t first = 0;
  std::size_t span = 1;
};

// The row's cells clipped to the grid: a cell that starts inside the span before it ends that
// span, a span past the last column stops there, and uncovered positions become empty slots.
std::vector<TableRowSlot> LayOutTableRow(const TableObject::Row& cells, std::size_t columns) {
  std::vector<TableRowSlot> slots;
  const std::size_t count = std::min(cells.size(), columns);
  // First column not yet taken by a slot. It can move back: after a span of 3 at column 0, a cell
  // of span 1 at column 1 sets it from 3 to 2, and column 2 then becomes a filler.
  std::size_t covered = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const TableCell* cell = cells[k].get();
    if (cell == nullptr) continue;
    // When k lies inside the covered range, the last slot is the cell that covers it and starts
    // before k, so the shortened span is at least 1.
    if (k < covered && !slots.empty()) slots.back().span = k - slots.back().first;
    if (k > covered) slots.push_back({nullptr, covered, k - covered});
    // A span of zero or less counts as one column; the cast to an unsigned type would otherwise
    // make a negative span huge.
    const std::size_t span = static_cast<std::size_t>(std::max(cell->columnSpan, 1));
    const std::size_t end = std::min(k + span, columns);
    // k is below columns and span is at least 1, so end - k is never zero.
    slots.push_back({cell, k, end - k});
    covered = end;
  }
  // Closes the row up to the grid's edge; a row without cells becomes one filler over all columns.
  if (covered < columns) slots.push_back({nullptr, covered, columns - covered});
  return slots;
}

std::wstring GenerateEmptyTableCell(const Property& dialect, const Math::Rectangle& rect, std::size_t span) {
  // A default cell has no texts, so its properties carry no margins or direction. The span has to
  // be passed in, as this cell knows nothing of the gap it fills.
  TableCell none;
  std::wstring text = L"<w:tc>\n";
  text += GenerateCellProperties(dialect, none, rect, static_cast<int>(span));
  text += kTableEmptyCellParagraph;
  text += L"</w:tc>\n";
  return text;
}

}  // namespace

std::wstring GenerateTable(GlobalContext& context, const TableObject& table) {
  // N boundaries enclose N - 1 columns; the empty case is handled first because size() - 1 would
  // wrap around.
  const std::size_t columns = table.columnBoundaries.empty() ? 0 : table.columnBoundaries.size() - 1;
  // The smaller of the two counts wins, so each row written has both a grid entry and a lower
  // boundary.
  const std::size_t rows =
      std::min(table.grid.size(), table.rowBoundaries.empty() ? std::size_t{0} : table.rowBoundaries.size() - 1);
  // A table without a row or a column is no table a reader accepts.
  if (columns == 0 || rows == 0) return {};
  const Property dialect(context);
  std::wstring text = L"<w:tbl>\n";
  text += GenerateTableProperties(dialect, table);
  text += GenerateTableGrid(table);
  for (std::size_t i = 0; i < rows; ++i) {
    text += GenerateRow(context, table.grid[i], i, table.columnBoundaries, table.rowBoundaries);
  }
  text += L"</w:tbl>\n";
  return text;
}

std::wstring GenerateTableProperties(const Property& dialect, const TableObject& table) {
  const Math::Rectangle& bounds = table.bounds;
  const std::wstring width = L"<w:tblW w:w=\"" + TableTwips(bounds.GetWidth()) + L"\" w:type=\"dxa\"/>\n";
  // The offsets are measured from the page's corner, which makes the table float at its page
  // position whatever text surrounds it.
  const std::wstring position = L"<w:tblpPr  w:vertAnchor=\"page\" w:horzAnchor=\"page\" w:tblpX=\"" +
                                TableTwips(bounds.left) + L"\" w:tblpY=\"" + TableTwips(bounds.top) + L"\"/>\n";
  std::wstring text = L"<w:tblPr>\n";
  // OOXML places the table's position before its width.
  text += dialect.ownPackage ? position + width : width + position;
  // The table itself declares no borders; the lines come from the sides that each cell writes.
  text += L"<w:tblBorders>\n</w:tblBorders>\n</w:tblPr>\n";
  return text;
}

std::wstring GenerateTableGrid(const TableObject& table) {
  std::wstring text = L"<w:tblGrid>\n";
  const auto& x = table.columnBoundaries;
  // Starting at 1 pairs each boundary with the one before it: 1, 3.5 and 18 cm give widths of 1417
  // and 8220 twips. With fewer than two boundaries the grid stays empty.
  for (std::size_t j = 1; j < x.size(); ++j) {
    text += L"<w:gridCol w:w=\"" + TableTwips(static_cast<double>(x[j]) - x[j - 1]) + L"\"/>\n";
  }
  text += L"</w:tblGrid>\n";
  return text;
}

std::wstring GenerateRow(GlobalContext& context, const TableObject::Row& cells, std::size_t index,
                         const std::vector<float>& columnBoundaries, const std::vector<float>& rowBoundaries) {
  // Written as index + 1 so that an empty boundary list needs no subtraction. A row without a
  // lower boundary or a column yields no markup.
  if (index + 1 >= rowBoundaries.size() || columnBoundaries.size() < 2) return {};
  const Property dialect(context);
  const float top = rowBoundaries[index];
  const float bottom = rowBoundaries[index + 1];
  std::wstring text = L"<w:tr>\n";
  text += GenerateRowProperties(dialect, bottom - top);
  for (const TableRowSlot& slot : LayOutTableRow(cells, columnBoundaries.size() - 1)) {
    // Layout keeps first + span within the column count, so the right boundary's index is always
    // valid here.
    const Math::Rectangle rect(columnBoundaries[slot.first], top, columnBoundaries[slot.first + slot.span], bottom);
    // The slot's clipped span is passed, not the cell's own columnSpan, so the spans of a row add
    // up to the grid.
    text += slot.cell != nullptr ? GenerateCell(context, *slot.cell, rect, static_cast<int>(slot.span))
                                 : GenerateEmptyTableCell(dialect, rect, slot.span);
  }
  text += L"</w:tr>\n";
  return text;
}

std::wstring GenerateRowProperties(const Property& dialect, float heightCm) {
  const wchar_t* rule = dialect.ownPackage ? L"w:hRule" : L"w:h-rule";
  // An exact height keeps the row at its page size even if its content would need more.
  return L"<w:trPr>\n<w:trHeight w:val=\"" + TableTwips(heightCm) + L"\" " + rule + L"=\"exact\"/>\n</w:trPr>\n";
}

std::wstring GenerateCell(GlobalContext& context, const TableCell& cell, const Math::Rectangle& cellRect,
                          int gridSpan) {
  std::wstring text = L"<w:tc>\n";
  text += GenerateCellProperties(Property(context), cell, cellRect, gridSpan);
  // Content can be empty even when texts is not, namely when the first entry is null; the fallback
  // paragraph below covers both cases.
  const std::wstring content = cell.texts.empty() ? std::wstring() : GenerateCellContent(context, cell, cellRect);
  text += content.empty() ? std::wstring(kTableEmptyCellParagraph) : content;
  text += L"</w:tc>\n";
  return text;
}

std::wstring GenerateCellProperties(const Property& dialect, const TableCell& cell, const Math::Rectangle& cellRect,
                                    int gridSpan) {
  const bool ooxml = dialect.ownPackage;
  const int span = gridSpan > 0 ? gridSpan : std::max(cell.columnSpan, 1);
  const std::wstring width = L"<w:tcW w:w=\"" + TableTwips(static_cast<double>(cellRect.right) - cellRect.left) +
                             (ooxml ? L"\" w:type=\"dxa\"/>\n" : L"\" w:type=\"dxa\" w:h-rule=\"exact\"/>\n");
  std::wstring fill;
  // The colour is read only when the flag is set; an unfilled cell writes no shading element.
  if (cell.hasBackground != 0) {
    fill =
        L"<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + TableColour(dialect, cell.backgroundColour) + L"\"/>\n";
  }
  const std::wstring spanText = L"<w:gridSpan w:val=\"" + std::to_wstring(span) + L"\"/>\n";
  // The sides follow the schema's sequence of top, left, bottom, right.
  std::wstring borders = L"<w:tcBorders>\n";
  borders += GenerateCellBorder(dialect, L"top", cell.borders[Preprocessing::kTopSide]);
  borders += GenerateCellBorder(dialect, L"left", cell.borders[Preprocessing::kLeftSide]);
  borders += GenerateCellBorder(dialect, L"bottom", cell.borders[Preprocessing::kBottomSide]);
  borders += GenerateCellBorder(dialect, L"right", cell.borders[Preprocessing::kRightSide]);
  borders += L"</w:tcBorders>\n";
  std::wstring merge;
  const wchar_t* mergeName = ooxml ? L"w:vMerge" : L"w:vmerge";
  // Mark 1 opens a vertical merge and mark 2 continues the one above; an element without a value
  // means continue. Any other mark writes nothing.
  if (cell.mergeMark == 1) merge = std::wstring(L"<") + mergeName + L" w:val=\"restart\"/>\n";
  if (cell.mergeMark == 2) merge = std::wstring(L"<") + mergeName + L"/>\n";

  std::wstring direction;
  std::wstring margins;
  // The first text speaks for the whole cell; if it is null, neither direction nor margins are
  // written.
  if (!cell.texts.empty() && cell.texts.front()) {
    const int angle = TableTextDegrees(cell.texts.front()->rotation);
    const wchar_t* flow = ooxml ? L"<w:textDirection w:val=\"" : L"<w:textFlow w:val=\"";
    if (TableTextReadsDownward(angle)) direction = flow + std::wstring(ooxml ? L"tbRl" : L"tb-rl") + L"\"/>\n";
    if (TableTextReadsUpward(angle)) direction = flow + std::wstring(ooxml ? L"btLr" : L"bt-lr") + L"\"/>\n";
    // Starting from the first text, the loop widens this to the outermost left and right edges of
    // the cell's texts.
    float left = cell.texts.front()->bounds.left;
    float right = cell.texts.front()->bounds.right;
    for (const auto& text : cell.texts) {
      if (!text) continue;
      left = std::min(left, text->bounds.left);
      right = std::max(right, text->bounds.right);
    }
    // Stays open here and is closed during assembly below, where a non-empty string tells that
    // margins exist.
    margins = L"<w:tcMar>\n";
    // Downward lines stack from the right edge and upward lines from the left, so a turned cell
    // gets just the margin on the side its lines start from. Text sticking out of the cell gives
    // 0, not a negative margin.
    if (!TableTextReadsDownward(angle)) {
      margins += L"<w:left w:w=\"" + TableTwips(std::max(0.0, static_cast<double>(left) - cellRect.left)) +
                 L"\" w:type=\"dxa\"/>\n";
    }
    if (!TableTextReadsUpward(angle)) {
      margins += L"<w:right w:w=\"" + TableTwips(std::max(0.0, static_cast<double>(cellRect.right) - right)) +
                 L"\" w:type=\"dxa\"/>\n";
    }
  }

  std::wstring text = L"<w:tcPr>\n";
  if (ooxml) {
    // The schema's order: width, span, merge, borders, fill, margins, direction.
    text += width + spanText + merge + borders + fill;
    if (!margins.empty()) text += margins + L"</w:tcMar>\n";
    text += direction + L"</w:tcPr>\n";
  } else {
    // The Word 2003 dialect puts the fill before the span and the merge after the borders.
    text += width + fill + spanText + borders + merge + direction;
    text += margins.empty() ? L"</w:tcPr>\n" : margins + L"</w:tcMar></w:tcPr>\n";
  }
  return text;
}

std::wstring GenerateCellBorder(const Property& dialect, const std::wstring& side,
                                const Preprocessing::CellSide& border) {
  if (border.present == 0) return L"<w:" + side + L" w:val=\"nil\"/>\n";
  // Border widths are eighths of a point, whole numbers from 2 to 96.
  const double eighths = std::isfinite(border.width) ? static_cast<double>(border.width) * kPointsPerCentimetre * 8 : 0;
  // 0.03 cm is about 6.8 eighths and is written as 7; a width of zero, or one that is not finite,
  // ends up as 2.
  const std::wstring size = WholeNumber(std::clamp(eighths, 2.0, 96.0));
  return L"<w:" + side + L" w:val=\"single\" w:sz=\"" + size + L"\" w:color=\"" + TableColour(dialect, border.colour) +
         L"\"/>\n";
}

std::wstring GenerateCellContent(GlobalContext& context, const TableCell& cell, const Math::Rectangle& cellRect) {
  // Guards the dereference of the first text below and lets GenerateCell fall back to the empty
  // paragraph.
  if (cell.texts.empty() || !cell.texts.front()) return {};
  std::wostringstream out;
  // A global locale with digit grouping or a decimal comma would otherwise change the numbers
  // written into the markup.
  out.imbue(std::locale::classic());
  const std::shared_ptr<TextObject>& first = cell.texts.front();
  const int angle = TableTextDegrees(first->rotation);
  // Any angle other than zero takes this branch, including those that get no direction element in
  // the cell properties.
  if (angle != 0) {
    // A turned cell shows one text along its direction.
    WriteTextBoxParagraphs(context, out, first->lines, MakeTextDirectionBox(angle, first->bounds));
    return out.str();
  }
  ParagraphProperty paragraph(out, Property(context));
  // A vector of pointers to the derived type does not convert to one of base pointers, so the
  // pointers are copied; the text objects stay shared.
  std::vector<std::shared_ptr<Preprocessing::TextObject>> texts(cell.texts.begin(), cell.texts.end());
  WriteCellParagraphs(context, paragraph, texts, cellRect);
  return out.str();
}

}  // namespace Converter::WordConverter
