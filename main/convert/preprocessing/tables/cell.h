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

// Sides in the order left, top, right, bottom (as a found table's cell borders keep them).
enum CellSideIndex { kLeftSide = 0, kTopSide = 1, kRightSide = 2, kBottomSide = 3 };

// The found border's side that becomes the cell's side `side` on a page turned clockwise by
// `rotation` degrees: a quarter turn brings the page's bottom to the left, its left to the top,
// its top to the right and its right to the bottom. A rotation that is no quarter turn reads as 0.
inline int TurnedSourceSide(int side, int rotation) {
  int turn = ((rotation % 360) + 360) % 360;
  turn = turn % 90 == 0 ? turn / 90 : 0;
  return ((side & 3) - turn + 4) % 4;
}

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
