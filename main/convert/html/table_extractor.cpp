/*
 * Copies the borders and background of a found table cell to the grid slots it covers.
 */
#include "main/convert/html/table_extractor.h"

#include <memory>

#include "main/convert/preprocessing/tables/table_extractor.h"

namespace Converter::HtmlConverter {

void TableExtractor::FillCell(TableObject& object, const Core::Cell& found, const Preprocessing::CellIndices& indices,
                              const Math::Matrix& transform, int rotation) {
  const auto border = found.GetBorder();
  // The last indices are exclusive: rows 1 to 3 fill rows 1 and 2, with the top side set on row 1
  // and the bottom side on row 2. Sides inside a merged cell are not set. Indices beyond the grid
  // are cut off.
  for (std::size_t row = indices.firstRow; row < indices.lastRow && row < object.grid.size(); ++row) {
    for (std::size_t column = indices.firstColumn; column < indices.lastColumn && column < object.grid[row].size();
         ++column) {
      auto& slot = object.grid[row][column];
      // An existing slot is kept, along with what it already holds.
      if (!slot) slot = std::make_shared<Cell>();
      if (border) {
        using Preprocessing::SetTurnedCellSide;
        if (row == indices.firstRow) SetTurnedCellSide(*border, *slot, Preprocessing::kTopSide, transform, rotation);
        if (row + 1 == indices.lastRow)
          SetTurnedCellSide(*border, *slot, Preprocessing::kBottomSide, transform, rotation);
        if (column == indices.firstColumn)
          SetTurnedCellSide(*border, *slot, Preprocessing::kLeftSide, transform, rotation);
        if (column + 1 == indices.lastColumn)
          SetTurnedCellSide(*border, *slot, Preprocessing::kRightSide, transform, rotation);
      }
      slot->hasBackground = found.GetBackground().present ? 1 : 0;
      // The mask leaves 24 bits, so the value fits the signed type and is not negative.
      slot->backgroundColour = static_cast<std::int32_t>(found.GetBackground().colour & 0xFFFFFFu);
    }
  }
}

}  // namespace Converter::HtmlConverter
