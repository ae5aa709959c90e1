#include "main/convert/html/table_extractor.h"

#include <memory>

#include "main/convert/excel/table_extractor.h"

namespace Converter::HtmlConverter {

namespace {

void SetBorder(const Core::CellBorder& border, Cell& cell, int side, const Math::Matrix& transform, int rotation) {
  const int source = ExcelConverter::TableExtractor::SourceSide(side, rotation);
  float width = border.GetWidth(source);
  float height = width;
  transform.TransformSize(width, height);
  Preprocessing::CellSide& target = cell.borders[static_cast<std::size_t>(side)];
  target.colour = border.GetColour(source);
  target.width = width < 0.0f ? -width : width;
  target.present = border.IsVisible(source) ? 1 : 0;
}

}  // namespace

void TableExtractor::FillCell(TableObject& object, const Core::Cell& found, const Preprocessing::CellIndices& indices,
                              const Math::Matrix& transform, int rotation) {
  const auto border = found.GetBorder();
  for (std::size_t row = indices.firstRow; row < indices.lastRow && row < object.grid.size(); ++row) {
    for (std::size_t column = indices.firstColumn; column < indices.lastColumn && column < object.grid[row].size();
         ++column) {
      auto& slot = object.grid[row][column];
      if (!slot) slot = std::make_shared<Cell>();
      if (border) {
        if (row == indices.firstRow) SetBorder(*border, *slot, Preprocessing::kTopSide, transform, rotation);
        if (row + 1 == indices.lastRow) SetBorder(*border, *slot, Preprocessing::kBottomSide, transform, rotation);
        if (column == indices.firstColumn) SetBorder(*border, *slot, Preprocessing::kLeftSide, transform, rotation);
        if (column + 1 == indices.lastColumn) SetBorder(*border, *slot, Preprocessing::kRightSide, transform, rotation);
      }
      slot->hasBackground = found.GetBackground().present ? 1 : 0;
      slot->backgroundColour = static_cast<std::int32_t>(found.GetBackground().colour & 0xFFFFFFu);
    }
  }
}

}  // namespace Converter::HtmlConverter
