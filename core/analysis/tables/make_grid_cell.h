#pragma once
// The cell of a grid region: its rectangle, the drawings along its outline, its border from the
// ruling segments on its four sides and its background. A region whose sides are drawn in several
// segments (and that spans more than one grid cell) becomes a small table of sub-cells instead,
// cut at every end of a side segment, so that each sub-cell side has the look of one segment.

#include <memory>
#include <vector>

#include "core/analysis/tables/table_background.h"
#include "core/analysis/tables/table_borders.h"
#include "core/analysis/tables/table_grid.h"

namespace Core {

class Cell;
class Item;

// Adds the cell (or the row or column of sub-cells) to `parent`; answers the cells made.
std::vector<std::shared_ptr<Cell>> MakeGridCell(const TableGrid& grid, const GridPosition& topLeft,
                                                const GridPosition& bottomRight, const TableBorders& borders,
                                                const TableBackgrounds& backgrounds, Item& parent);

}  // namespace Core
