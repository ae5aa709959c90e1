#pragma once
// A candidate background of table cells: a filled area a drawing paints under the cells, with the
// colour it paints (0xRRGGBB) and the ordinal of the drawing. Candidates of one cluster are kept
// newest first; a cell takes the first one that covers it.

#include <deque>
#include <memory>

#include "common/math/rectangle.h"
#include "core/analysis/tables/cell.h"

namespace Core {

class TableBackground {
 public:
  TableBackground(int colour, int ordinal) : colour(colour), ordinal(ordinal) {}
  // Candidates are held and released through this base.
  virtual ~TableBackground() = default;
  TableBackground(const TableBackground&) = delete;
  TableBackground& operator=(const TableBackground&) = delete;

  // Whether the candidate covers the cell rectangle (page space).
  virtual bool Covers(const Math::Rectangle& cell, float tolerance) const = 0;

  int colour;
  int ordinal;
};

// Newest first.
using TableBackgrounds = std::deque<std::shared_ptr<TableBackground>>;

// How far a cell may stick out of a candidate on its left and top.
inline constexpr float kBackgroundTolerance = 2.0f;

// The first candidate that covers the cell, or none (present 0, colour 0, ordinal -1).
CellBackground LookUpBackground(const TableBackgrounds& backgrounds, const Math::Rectangle& cell);

}  // namespace Core
