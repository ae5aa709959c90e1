/*
 * Divides a grid into blocks by searching for gap rows and gap columns until a block has neither,
 * and copies each such block out as a region. `Split` drives the search from a stack of blocks,
 * while `RowGap` and `ColumnGap` scan one block without changing the grid. Each block remembers
 * which direction to try first, but the other is tried as well before the block counts as whole.
 */
#include "core/analysis/tables/table_grid_splitter.h"

#include <algorithm>

namespace Core {

namespace {

struct Block {
  GridPosition topLeft;
  GridPosition bottomRight;
  bool rowsFirst;
};

}  // namespace

// With lines on rows 5 to 4 and 2 to 0, row 5 still runs down but row 4 does not, so the gap is
// row 4. The last row is not tested, so a gap always leaves at least one row below it.
bool TableGridSplitter::RowGap(const GridPosition& topLeft, const GridPosition& bottomRight, int& row) const {
  // Per column: whether the last line met going down runs on downward.
  std::vector<char> down(static_cast<std::size_t>(bottomRight.column - topLeft.column + 1), 0);
  bool met = false;
  for (int r = topLeft.row; r > bottomRight.row; --r) {
    for (int c = topLeft.column; c <= bottomRight.column; ++c) {
      const TableGridNode& node = grid_->Node(r, c);
      // An empty node keeps the column's flag as it was, so a line passing over this row still
      // counts as running down.
      if (TableGrid::IsEmpty(node)) continue;
      met = true;
      down[static_cast<std::size_t>(c - topLeft.column)] = TableGrid::HasSide(node, 3);
    }
    // Without `met`, empty rows at the top of a block would be reported as gaps before any line
    // had been seen.
    if (met && std::none_of(down.begin(), down.end(), [](char d) { return d != 0; })) {
      row = r;
      return true;
    }
  }
  return false;
}

// The same scan turned sideways, from left to right, with one flag per row counted from the bottom
// of the block. The last column is left out, so `column + 1` stays inside the block.
bool TableGridSplitter::ColumnGap(const GridPosition& topLeft, const GridPosition& bottomRight, int& column) const {
  std::vector<char> right(static_cast<std::size_t>(topLeft.row - bottomRight.row + 1), 0);
  bool met = false;
  for (int c = topLeft.column; c < bottomRight.column; ++c) {
    for (int r = bottomRight.row; r <= topLeft.row; ++r) {
      const TableGridNode& node = grid_->Node(r, c);
      if (TableGrid::IsEmpty(node)) continue;
      met = true;
      right[static_cast<std::size_t>(r - bottomRight.row)] = TableGrid::HasSide(node, 1);
    }
    if (met && std::none_of(right.begin(), right.end(), [](char d) { return d != 0; })) {
      column = c;
      return true;
    }
  }
  return false;
}

void TableGridSplitter::Split() {
  if (grid_->RowCount() == 0 || grid_->ColumnCount() <= 1) return;
  // Last in, first out: the upper or left part of a cut is taken before the rest.
  std::vector<Block> work{{{grid_->RowCount() - 1, 0}, {0, grid_->ColumnCount() - 1}, true}};
  while (!work.empty()) {
    const Block block = work.back();
    work.pop_back();
    const GridPosition& t = block.topLeft;
    const GridPosition& b = block.bottomRight;
    int at = 0;
    bool rowGap = false;
    bool columnGap = false;
    if (block.rowsFirst) {
      rowGap = RowGap(t, b, at);
      if (!rowGap) columnGap = ColumnGap(t, b, at);
    } else {
      columnGap = ColumnGap(t, b, at);
      if (!columnGap) rowGap = RowGap(t, b, at);
    }
    if (rowGap) {
      // The gap row belongs to the upper part.
      work.push_back({{at - 1, t.column}, b, true});
      // The upper part ends at the first gap row, so it has no earlier one and columns are tried
      // first. The rest may hold more gap rows and goes on with rows. Both parts are smaller than
      // the block, so the loop ends.
      work.push_back({t, {at, b.column}, false});
    } else if (columnGap) {
      // The gap column belongs to the left part.
      work.push_back({{t.row, at + 1}, b, false});
      work.push_back({t, {b.row, at}, true});
    } else {
      TableGrid region = grid_->RegionCopy(t, b);
      if (region.RowCount() > 1 && region.ColumnCount() > 1) regions_->push_back(std::move(region));
    }
  }
}

void SplitIntoRegions(const TableGrid& grid, std::vector<TableGrid>& regions) {
  TableGridSplitter(grid, regions).Split();
}

}  // namespace Core
