/*
 * Takes a line grid apart into a tree of rows, columns and cells under one table. `Build` makes
 * the outer table first and then drains `nested_`; jobs from that queue are split into regions
 * before each one goes through `BuildTable`. `BuildTable` runs a stack of region tasks through
 * `RunTask`, which cuts the region, completes a dangling line and tries again, or ends in a cell.
 * Completion writes new sides into the grid, so each table works on its own copy. Grids that form
 * no table go to `pendingGrids_`, and the lines inside a frame or cell go back into `nested_`.
 */
#include "core/analysis/tables/table_grid_builder.h"

#include <utility>

#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/column.h"
#include "core/analysis/tables/make_grid_cell.h"
#include "core/analysis/tables/row.h"
#include "core/analysis/tables/table_grid_splitter.h"

namespace Core {

namespace {

// Sides are numbered 0 left, 1 right, 2 up, 3 down, and rows count upward from 0 at the bottom.
// That is why a region's `topLeft` has the larger row number.
bool HasOpen(const TableGridNode& node, int side) {
  return !TableGrid::IsEmpty(node) && TableGrid::HasSide(node, side);
}

// Sets the side and also marks it as added, so that a side made by completion can be told from one
// that is only in `sides`.
void Confirm(TableGridNode& node, int side) {
  node.sides.set(side);
  node.addedSides.set(side);
}

// The first row (rows) or column that a ruling line crosses from edge to edge of the region.
bool FindCut(const TableGrid& grid, const GridPosition& p, const GridPosition& q, bool rows, int& at) {
  if (rows) {
    // The region's own edge rows are left out, so both parts of a cut are at least one step high.
    // With p.row 3 and q.row 0, row 2 is tried first, then row 1.
    for (int i = p.row - 1; i > q.row; --i) {
      if (!HasOpen(grid.Node(i, p.column), 1) || !HasOpen(grid.Node(i, q.column), 0)) continue;
      bool crosses = true;
      for (int j = p.column + 1; crosses && j < q.column; ++j) {
        const TableGridNode& node = grid.Node(i, j);
        // An empty node does not break the line, since a line may pass over a grid position
        // without having a node there. A node that is present must carry the line on to the right.
        crosses = TableGrid::IsEmpty(node) || TableGrid::HasSide(node, 1);
      }
      if (crosses) {
        at = i;
        return true;
      }
    }
    return false;
  }
  for (int i = p.column + 1; i < q.column; ++i) {
    if (!HasOpen(grid.Node(p.row, i), 3) || !HasOpen(grid.Node(q.row, i), 2)) continue;
    bool crosses = true;
    for (int j = q.row + 1; crosses && j < p.row; ++j) {
      const TableGridNode& node = grid.Node(j, i);
      crosses = TableGrid::IsEmpty(node) || TableGrid::HasSide(node, 3);
    }
    if (crosses) {
      at = i;
      return true;
    }
  }
  return false;
}

// A line that reaches into the region from one of its edges and stops inside.
bool LineEnters(const TableGrid& grid, const GridPosition& p, const GridPosition& q) {
  // Only the inner positions of each edge are looked at, for a side pointing inward: down from the
  // top edge, up from the bottom edge. The corners belong to the frame itself.
  for (int j = p.column + 1; j < q.column; ++j) {
    if (TableGrid::HasSide(grid.Node(p.row, j), 3) || TableGrid::HasSide(grid.Node(q.row, j), 2)) return true;
  }
  for (int i = q.row + 1; i < p.row; ++i) {
    if (TableGrid::HasSide(grid.Node(i, p.column), 1) || TableGrid::HasSide(grid.Node(i, q.column), 0)) return true;
  }
  return false;
}

// Extends a line from `at` toward `direction` as far as the empty nodes allow; the end joins a
// line it meets across the walk.
bool Extend(TableGrid& grid, const GridPosition& at, int direction, const GridPosition& p, const GridPosition& q) {
  const GridPosition end = grid.RunEnd(at, direction, p, q);
  // Nothing has been changed yet at this point, so a false result leaves the grid as it was and
  // the caller can go on to another node.
  if (end == at) return false;
  TableGridNode& endNode = grid.Node(end);
  if (TableGrid::IsEmpty(endNode)) {
    // The crossing line is looked for at right angles to the walk: up and down for a horizontal
    // walk, left and right for a vertical one.
    const int before = direction == 0 || direction == 1 ? 2 : 0;
    const int after = TableGrid::Opposite(before);
    GridPosition first, second;
    bool firstBack = false, secondBack = false;
    if (grid.NearestNode(end, before, first, firstBack) && firstBack &&
        grid.NearestNode(end, after, second, secondBack) && secondBack) {
      // The end lies on a line between two nodes. Its two new sides count as added only if both
      // neighbours' facing sides were added too; otherwise they are set without the mark.
      const bool confirmed =
          TableGrid::IsAddedSide(grid.Node(first), after) && TableGrid::IsAddedSide(grid.Node(second), before);
      for (const int side : {before, after}) {
        if (confirmed) {
          Confirm(endNode, side);
        } else {
          endNode.sides.set(side);
        }
      }
    }
  }
  Confirm(grid.Node(at), direction);
  Confirm(endNode, TableGrid::Opposite(direction));
  return true;
}

// In the strict pass only nodes with two sides count. A corner with sides 1 and 3 is tried toward
// 0 and then toward 2, while a straight line through the node is skipped because the opposite side
// is already there. In the relaxed pass a node with three sides is tried toward the one it lacks.
bool TryExtend(TableGrid& grid, const GridPosition& at, bool relaxed, const GridPosition& p, const GridPosition& q) {
  const TableGridNode& node = grid.Node(at);
  for (int side = 0; side < 4; ++side) {
    int direction = side;
    if (!relaxed) {
      // A corner is continued straight on past its bend.
      if (TableGrid::SideCount(node) != 2 || !TableGrid::HasSide(node, side)) continue;
      direction = TableGrid::Opposite(side);
    } else if (TableGrid::SideCount(node) != 3) {
      continue;
    }
    if (TableGrid::HasSide(node, direction)) continue;
    if (Extend(grid, at, direction, p, q)) return true;
  }
  return false;
}

// Rings of the region's inside from the outermost in, first corners continued, then (only when no
// corner could be) junctions; the first line extended ends the completion.
bool CompleteDanglingLines(TableGrid& grid, const GridPosition& p, const GridPosition& q) {
  for (const bool relaxed : {false, true}) {
    // For p (4, 0) and q (0, 4) the first ring is rows 3 and 1 with columns 1 and 3, and the
    // second is the single node (2, 2). The frame itself is not walked.
    int top = p.row - 1, bottom = q.row + 1, left = p.column + 1, right = q.column - 1;
    while (top >= bottom && left <= right) {
      for (const int row : {top, bottom}) {
        for (int c = left; c <= right; ++c) {
          if (TryExtend(grid, {row, c}, relaxed, p, q)) return true;
        }
        // When the ring has shrunk to one row, top and bottom are the same row and a second pass
        // would repeat it.
        if (top == bottom) break;
      }
      for (const int column : {left, right}) {
        for (int r = top - 1; r > bottom; --r) {
          if (TryExtend(grid, {r, column}, relaxed, p, q)) return true;
        }
        if (left == right) break;
      }
      --top;
      ++bottom;
      ++left;
      --right;
    }
  }
  return false;
}

Math::Rectangle RegionRect(const TableGrid& grid, const GridPosition& p, const GridPosition& q) {
  return {grid.ColumnX(p.column), grid.RowY(p.row), grid.ColumnX(q.column), grid.RowY(q.row)};
}

// The nested table goes to the cell whose rectangle holds its middle (the first cell otherwise).
void NestIn(const std::vector<std::shared_ptr<Cell>>& cells, std::shared_ptr<Table> table) {
  const Math::Point middle = table->GetRect().GetCenter();
  for (const auto& cell : cells) {
    // The rectangle is a copy, so normalizing it for the containment test leaves the cell's own
    // rectangle alone.
    Math::Rectangle rect = cell->GetRect();
    rect.Normalize();
    if (rect.Contains(middle)) {
      cell->GetNested().push_back(std::move(table));
      return;
    }
  }
  // Needs at least one cell; `RunTask` queues this sink only when `MakeGridCell` returned some.
  cells.front()->GetNested().push_back(std::move(table));
}

}  // namespace

TableGridBuilder::TableGridBuilder(const TableGrid& grid, std::vector<std::shared_ptr<Table>>& tables,
                                   std::vector<TableGrid>& outlineGrids, std::vector<TableGrid>& pendingGrids,
                                   const TableBackgrounds& backgrounds, const TableBorders& borders)
    : grid_(grid),
      tables_(tables),
      outlineGrids_(outlineGrids),
      pendingGrids_(pendingGrids),
      backgrounds_(backgrounds),
      borders_(borders) {}

void TableGridBuilder::Build() {
  // The outer grid is not split into regions here, unlike the queued ones, and its table is
  // appended before the nested tables are built.
  BuildTable(grid_, [this](std::shared_ptr<Table> table) { tables_.push_back(std::move(table)); });
  BuildQueued();
}

void TableGridBuilder::BuildNested(const TableGrid& subGrid, std::vector<std::shared_ptr<Table>>& tables) {
  // The sink refers to the caller's vector, which is sound because `BuildQueued` empties the queue
  // before this method returns.
  nested_.push_back({subGrid, [&tables](std::shared_ptr<Table> table) { tables.push_back(std::move(table)); }});
  BuildQueued();
}

void TableGridBuilder::BuildQueued() {
  while (!nested_.empty()) {
    // The job is moved out before it runs, because `BuildTable` may append to `nested_` and is
    // still using the job's sink while it does so.
    NestedJob job = std::move(nested_.front());
    nested_.pop_front();
    std::vector<TableGrid> regions;
    SplitIntoRegions(job.grid, regions);
    for (TableGrid& region : regions) BuildTable(std::move(region), job.sink);
  }
}

void TableGridBuilder::BuildTable(TableGrid grid, const Sink& sink) {
  const int rows = grid.RowCount();
  const int columns = grid.ColumnCount();
  // Fewer than two lines in either direction cannot enclose a cell.
  if (rows < 2 || columns < 2) return;
  const GridPosition topLeft{rows - 1, 0};
  const GridPosition bottomRight{0, columns - 1};
  auto table = std::make_shared<Table>(Math::Point(grid.ColumnX(0), grid.RowY(rows - 1)));
  std::vector<Task> work{{topLeft, bottomRight, true, table.get()}};
  bool built = true;
  while (!work.empty()) {
    const Task task = work.back();
    work.pop_back();
    // `RunTask` stands on the left of the `&&` so that it runs for every task. The other way
    // round, one failed region would keep the remaining ones from being decomposed.
    built = RunTask(grid, *table, task, work, sink) && built;
  }
  if (!built) return;
  table->FitToCells();
  table->GatherElementIds();
  // Taken after all tasks have run, so the outline includes the sides added by completion.
  outlineGrids_.push_back(grid.OutlineCopy(topLeft, bottomRight));
  sink(std::move(table));
}

// The task is passed by value: its parent may be replaced below, and pushing onto `work` may move
// the stack's own storage. The grid is shared by all tasks of the table, so a line completed for
// one region is seen by the others.
bool TableGridBuilder::RunTask(TableGrid& grid, Table& table, Task task, std::vector<Task>& work, const Sink& sink) {
  const GridPosition& p = task.topLeft;
  const GridPosition& q = task.bottomRight;
  // Cuts a strip off the region; the strip is decomposed (across) before the rest (along).
  const auto cut = [&](bool rows, int at) {
    // The cut line belongs to both parts. Rows 3 to 0 cut at 2 give a strip from 3 to 2 and a rest
    // from 2 to 0.
    const GridPosition stripEnd = rows ? GridPosition{at, q.column} : GridPosition{q.row, at};
    const GridPosition restStart = rows ? GridPosition{at, p.column} : GridPosition{p.row, at};
    const Math::Rectangle rect = RegionRect(grid, p, stripEnd);
    std::shared_ptr<Item> strip = rows ? std::shared_ptr<Item>(std::make_shared<Row>(rect))
                                       : std::shared_ptr<Item>(std::make_shared<Column>(rect));
    task.parent->AddChild(strip);
    // The rest is pushed first so that the strip is popped first, which keeps children in reading
    // order. The stack holds raw parent pointers; the strip stays alive through the parent it was
    // added to.
    work.push_back({restStart, q, rows, task.parent});
    work.push_back({p, stripEnd, !rows, strip.get()});
  };
  for (;;) {
    int at = 0;
    if (FindCut(grid, p, q, task.rows, at)) {
      cut(task.rows, at);
      return true;
    }
    // With cuts at rows 2 and 1 of a region from 3 to 0, the last part, 1 to 0, has no further cut
    // and two rows as siblings. It becomes a row itself, and any columns or cells found in it go
    // under that row. The new parent has no children yet, so another pass of the loop does not
    // wrap it again.
    if (task.parent->GetChildCount() > 0) {
      // The rest of a cut region is an item of the same kind as the strips cut before it.
      const Item* first = task.parent->GetChild(0).get();
      std::shared_ptr<Item> wrap;
      if (dynamic_cast<const Row*>(first)) {
        wrap = std::make_shared<Row>(RegionRect(grid, p, q));
      } else if (dynamic_cast<const Column*>(first)) {
        wrap = std::make_shared<Column>(RegionRect(grid, p, q));
      }
      if (wrap) {
        task.parent->AddChild(wrap);
        task.parent = wrap.get();
      }
    }
    if (FindCut(grid, p, q, !task.rows, at)) {
      cut(!task.rows, at);
      return true;
    }
    const bool parentIsTable = task.parent == &table;
    // A region one step high or wide has no inner positions, so it can hold no further lines and
    // ends here. If its parent is still the table, no cut was ever made and it is a lone
    // rectangle.
    if (p.row - q.row <= 1 || q.column - p.column <= 1) {
      if (parentIsTable) {
        pendingGrids_.push_back(grid.RegionCopy(p, q));
        return false;
      }
      MakeGridCell(grid, p, q, borders_, backgrounds_, *task.parent);
      return true;
    }
    if (LineEnters(grid, p, q)) {
      // Each completion adds a side that was missing, so this ends.
      if (CompleteDanglingLines(grid, p, q)) continue;
      MakeGridCell(grid, p, q, borders_, backgrounds_, *task.parent);
      return true;
    }
    // Drops the frame and keeps what lies inside it. From p (4, 0) and q (0, 4) this copies (3, 1)
    // to (1, 3); a region only two steps high leaves a single row, which is too little for a
    // table.
    TableGrid inner = grid.RegionCopy({p.row - 1, p.column + 1}, {q.row + 1, q.column - 1});
    const bool hasInner = inner.RowCount() > 1 && inner.ColumnCount() > 1;
    if (parentIsTable) {
      pendingGrids_.push_back(grid.RegionCopy(p, q));
      // The inner grid takes the same sink, so its tables go where the framed one would have gone.
      if (hasInner) nested_.push_back({std::move(inner), sink});
      return false;
    }
    auto cells = MakeGridCell(grid, p, q, borders_, backgrounds_, *task.parent);
    if (hasInner && !cells.empty()) {
      // The sink holds its own shared pointers to the cells, since the job runs only after this
      // table has been finished and handed over.
      nested_.push_back(
          {std::move(inner), [cells](std::shared_ptr<Table> nested) { NestIn(cells, std::move(nested)); }});
    }
    return true;
  }
}

}  // namespace Core
