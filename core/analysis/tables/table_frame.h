#pragma once
// The outer frame of a region and whether its lines close every cell.

#include "core/analysis/tables/table_grid.h"

namespace Core {

// Adds the sides that complete the frame: along the top and bottom rows and the first and last
// columns at every node that is not empty, and at the four corners in any case.
void CloseFrame(TableGrid& region);
// Every node that is not empty has at least two sides.
bool IsClosed(const TableGrid& region);

}  // namespace Core
