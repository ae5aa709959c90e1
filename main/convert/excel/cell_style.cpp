#include "main/convert/excel/cell_style.h"

namespace Converter::ExcelConverter {

namespace {

bool SameSide(const Preprocessing::CellSide& a, const Preprocessing::CellSide& b) {
  if (a.present != b.present) return false;
  return !a.present || (a.colour == b.colour && a.width == b.width);
}

}  // namespace

bool CellStyle::IsEqual(const CellStyle& other) const {
  for (std::size_t side = 0; side < borders.size(); ++side) {
    if (!SameSide(borders[side], other.borders[side])) return false;
  }
  if (hasInterior != other.hasInterior || (hasInterior && interiorColour != other.interiorColour)) return false;
  return verticalAlignment == other.verticalAlignment && horizontalAlignment == other.horizontalAlignment &&
         indent == other.indent && rotation == other.rotation && font == other.font;
}

}  // namespace Converter::ExcelConverter
