#pragma once
// Builds table models from the line grid of one region: the region is cut along ruling lines that
// cross it from edge to edge, rows and columns alternately, down to cells. Lines that enter a
// region without crossing it are completed where their ends allow; the lines inside a cell become
// tables nested in it. A region that turns out to be no table (one rectangle, or a frame round
// other lines) is handed back as a pending grid, the tables inside it built on their own.
//
// Every cut, every completion and every nested grid is taken from a work list rather than by
// recursion, so the depth of the data never reaches the stack.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/analysis/tables/item.h"
#include "core/analysis/tables/table.h"
#include "core/analysis/tables/table_background.h"
#include "core/analysis/tables/table_borders.h"
#include "core/analysis/tables/table_grid.h"

namespace Core {

class TableGridBuilder {
 public:
  // `tables` receives the tables built from the grid; `outlineGrids` the outline of every table
  // made, nested ones included; `pendingGrids` the regions that are no table. Cells take their
  // borders from `borders` and their background from the first of `backgrounds` that covers them.
  TableGridBuilder(const TableGrid& grid, std::vector<std::shared_ptr<Table>>& tables,
                   std::vector<TableGrid>& outlineGrids, std::vector<TableGrid>& pendingGrids,
                   const TableBackgrounds& backgrounds, const TableBorders& borders);

  // Builds at most one table from the whole grid, then the tables nested in its cells (and those
  // inside a frame that is no table). Run once.
  void Build();
  // The tables of each region of the sub-grid go to `tables`.
  void BuildNested(const TableGrid& subGrid, std::vector<std::shared_ptr<Table>>& tables);

 private:
  using Sink = std::function<void(std::shared_ptr<Table>)>;
  struct Task {
    GridPosition topLeft;
    GridPosition bottomRight;
    bool rows;
    Item* parent;
  };
  struct NestedJob {
    TableGrid grid;
    Sink sink;
  };

  // One table from the whole of `grid`, handed to `sink` when every region of it is a table.
  void BuildTable(TableGrid grid, const Sink& sink);
  // Decomposes one region; false when it is no table (a leaf whose parent is the table itself).
  bool RunTask(TableGrid& grid, Table& table, Task task, std::vector<Task>& work, const Sink& sink);
  void BuildQueued();

  const TableGrid& grid_;
  std::vector<std::shared_ptr<Table>>& tables_;
  std::vector<TableGrid>& outlineGrids_;
  std::vector<TableGrid>& pendingGrids_;
  const TableBackgrounds& backgrounds_;
  const TableBorders& borders_;
  std::deque<NestedJob> nested_;
};

}  // namespace Core
