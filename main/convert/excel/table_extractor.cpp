#include "main/convert/excel/table_extractor.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace Converter::ExcelConverter {

namespace {

// Steps from one value to the other in the ascending set; -1 when either is missing.
int Steps(const std::set<float>& values, float from, float to) {
  const auto first = values.find(from);
  const auto second = values.find(to);
  if (first == values.end() || second == values.end()) return -1;
  return static_cast<int>(std::distance(first, second));
}

}  // namespace

void TableExtractor::BuildGrid(Core::Item& table, TableObject& object, const Math::Matrix& transform) {
  std::set<float> ys;
  std::set<float> xs;
  std::vector<Math::Rectangle> slanted;
  CollectEdges(table, transform, ys, xs, [&](const Core::Cell& found, const Math::Rectangle& rect) {
    const auto& blocks = found.GetTextBlocks();
    if (blocks.size() != 1) return;
    const float angle = blocks.front().GetAngle();
    if (angle != 0.0f && angle != 90.0f && angle != -90.0f) slanted.push_back(rect);
  });
  for (const Math::Rectangle& rect : slanted) {
    // The mapped rectangle keeps page orientation: its upper edge may be in either field.
    const float upper = std::min(rect.top, rect.bottom);
    const float lower = std::max(rect.top, rect.bottom);
    if (Steps(ys, upper, lower) != 1 || Steps(xs, rect.left, rect.right) != 1) continue;
    xs.insert(static_cast<float>((static_cast<double>(rect.right) - rect.left) * 0.5 + rect.left));
  }
  SetBoundaries(object, ys, xs);
}

int TableExtractor::SourceSide(int side, int rotation) { return Preprocessing::TurnedSourceSide(side, rotation); }

void TableExtractor::SetCellBorder(const Core::CellBorder& border, Cell& cell, int side, const Math::Matrix& transform,
                                   int rotation) {
  Preprocessing::SetTurnedCellSide(border, cell, side, transform, rotation);
}

void TableExtractor::FillCell(TableObject& object, const Core::Cell& found, const Preprocessing::CellIndices& indices,
                              const Math::Matrix& transform, int rotation) {
  Cell& cell = *object.grid[indices.firstRow][indices.firstColumn];
  if (const auto border = found.GetBorder()) {
    for (const int side :
         {Preprocessing::kLeftSide, Preprocessing::kRightSide, Preprocessing::kTopSide, Preprocessing::kBottomSide}) {
      SetCellBorder(*border, cell, side, transform, rotation);
    }
  }
  cell.rowSpan = static_cast<int>(indices.lastRow) - static_cast<int>(indices.firstRow);
  cell.columnSpan = static_cast<int>(indices.lastColumn) - static_cast<int>(indices.firstColumn);
  cell.hasBackground = found.GetBackground().present ? 1 : 0;
  cell.backgroundColour = static_cast<std::int32_t>(found.GetBackground().colour & 0xFFFFFFu);
}

}  // namespace Converter::ExcelConverter
