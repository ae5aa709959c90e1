/*
 * Derives a table's rectangle and its set of drawing identifiers from the cells below it.
 */
#include "core/analysis/tables/table.h"

#include <vector>

#include "core/analysis/tables/cell.h"

namespace Core {

void Table::FitToCells() {
  std::vector<Cell*> cells;
  CollectCells(cells);
  if (cells.empty()) return;
  // Starts from a cell because the table's own rectangle begins as a bare corner point, which a
  // union would include.
  Math::Rectangle bound = cells.front()->GetRect();
  for (std::size_t i = 1; i < cells.size(); ++i) bound.Union(cells[i]->GetRect());
  SetRect(bound);
}

void Table::GatherElementIds() {
  std::vector<Cell*> cells;
  CollectCells(cells);
  for (const Cell* cell : cells) {
    ElementIds ids;
    cell->CollectElementIds(ids, false);
    allElementIds_.insert(ids.begin(), ids.end());
  }
}

}  // namespace Core
