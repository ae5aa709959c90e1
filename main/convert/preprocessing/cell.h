#pragma once
// One cell of a converter's table grid: its four sides, its fill, how many grid rows and columns
// it covers, and its text objects in reading order. The grid holds it at the row and column where
// it starts.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Converter::Preprocessing {

// Colour is packed RGB in the low 24 bits; width is in output units.
struct CellSide {
  std::int32_t colour = 0;
  float width = 0;
  std::uint8_t present = 0;
};

// Sides in the order left, top, right, bottom.
enum CellSideIndex { kLeftSide = 0, kTopSide = 1, kRightSide = 2, kBottomSide = 3 };

template <class TableObjectT, class TextObjectT>
struct Cell {
  std::array<CellSide, 4> borders{};
  std::uint8_t hasBackground = 0;
  std::int32_t backgroundColour = 0;
  int rowSpan = 1;
  int columnSpan = 1;
  // Left at 0 by converters that do not merge vertically.
  int mergeMark = 0;
  std::vector<std::shared_ptr<TextObjectT>> texts;
};

}  // namespace Converter::Preprocessing
