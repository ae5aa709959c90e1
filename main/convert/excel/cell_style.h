#pragma once
// The look of one workbook cell: borders, fill, alignment, indent, rotation and, for a number
// (which carries no rich text), its font. Cells of equal look share one style.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "main/convert/preprocessing/tables/cell.h"

namespace Converter::ExcelConverter {

struct CellFont {
  std::wstring face;
  int size = 12;
  std::uint32_t colour = 0;
};

struct CellStyle {
  std::wstring id;
  std::array<Preprocessing::CellSide, 4> borders{};
  bool hasInterior = false;
  std::uint32_t interiorColour = 0;
  int verticalAlignment = 0;
  int horizontalAlignment = 3;
  int indent = 0;
  int rotation = 0;
  std::shared_ptr<CellFont> font;

  // The font is compared as the same record, as styles of numbers rarely share a look.
  bool IsEqual(const CellStyle& other) const;
};

}  // namespace Converter::ExcelConverter
