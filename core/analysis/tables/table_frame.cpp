/*
 * Completes the rectangle around a region and checks a region for loose line ends. Row 0 is the
 * lowest row, so the top of the frame is the last row.
 */
#include "core/analysis/tables/table_frame.h"

namespace Core {

namespace {

void Add(TableGridNode& node, std::initializer_list<int> sides) {
  for (const int side : sides) {
    // A side that is already set is left alone, so addedSides marks only what was added here and
    // drawn lines keep their status.
    if (node.sides.test(side)) continue;
    node.sides.set(side);
    node.addedSides.set(side);
  }
}

}  // namespace

void CloseFrame(TableGrid& region) {
  const int top = region.RowCount() - 1;
  const int right = region.ColumnCount() - 1;
  if (top < 0 || right < 0) return;
  for (int c = 1; c < right; ++c) {
    for (const int r : {top, 0}) {
      if (!TableGrid::IsEmpty(region.Node(r, c))) Add(region.Node(r, c), {0, 1});
    }
  }
  for (int r = 1; r < top; ++r) {
    for (const int c : {0, right}) {
      if (!TableGrid::IsEmpty(region.Node(r, c))) Add(region.Node(r, c), {3, 2});
    }
  }
  // Each corner gets the two sides that point along the frame, such as right and up at the bottom
  // left.
  Add(region.Node(0, 0), {1, 2});
  Add(region.Node(top, 0), {1, 3});
  Add(region.Node(0, right), {0, 2});
  Add(region.Node(top, right), {0, 3});
}

bool IsClosed(const TableGrid& region) {
  for (int r = 0; r < region.RowCount(); ++r) {
    for (int c = 0; c < region.ColumnCount(); ++c) {
      const TableGridNode& node = region.Node(r, c);
      // A line that ends without meeting another leaves a node with one side, which is enough to
      // fail; a region without nodes passes.
      if (!TableGrid::IsEmpty(node) && TableGrid::SideCount(node) < 2) return false;
    }
  }
  return true;
}

}  // namespace Core
