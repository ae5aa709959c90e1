#pragma once
// A background that is one filled rectangle or the box of a wide stroked line.

#include "core/analysis/tables/table_background.h"

namespace Core {

class TableBackgroundFromRect : public TableBackground {
 public:
  TableBackgroundFromRect(const Math::Rectangle& rect, int colour, int ordinal)
      : TableBackground(colour, ordinal), rect(rect) {}

  // The rectangle grown by the tolerance to the left and upward contains the cell; its right and
  // bottom edges get none.
  bool Covers(const Math::Rectangle& cell, float tolerance) const override;

  Math::Rectangle rect;
};

}  // namespace Core
