#pragma once
// Cuts a line grid into independent regions: a row from which no line runs down, or a column from
// which no line runs right, separates what lies on either side. Regions of at most one row or one
// column are dropped. The cuts are taken from a work list, not by recursion, so any number of
// regions costs no stack.

#include <vector>

#include "core/analysis/tables/table_grid.h"

namespace Core {

class TableGridSplitter {
 public:
  TableGridSplitter(const TableGrid& grid, std::vector<TableGrid>& regions) : grid_(&grid), regions_(&regions) {}

  // Appends the grid's regions, top first, then left to right.
  void Split();

  // The gap rows and columns of the block from `topLeft` to `bottomRight`; false when there is none.
  bool RowGap(const GridPosition& topLeft, const GridPosition& bottomRight, int& row) const;
  bool ColumnGap(const GridPosition& topLeft, const GridPosition& bottomRight, int& column) const;

 private:
  const TableGrid* grid_;
  std::vector<TableGrid>* regions_;
};

// Appends the regions of the grid to `regions`.
void SplitIntoRegions(const TableGrid& grid, std::vector<TableGrid>& regions);

}  // namespace Core
