/*
 * Turns a region given by two grid positions into one cell, or into a row or column of sub-cells
 * when its sides are drawn in pieces. MakeGridCell reads the segments on the four sides and picks
 * the way; both ways build their cells through NewCell, which finds the outline drawings and the
 * background. Row numbers grow with y, so the top of a region has the larger row index. Cells are
 * shared between the tree under the parent and the returned list.
 */
#include "core/analysis/tables/make_grid_cell.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/column.h"
#include "core/analysis/tables/make_cell_border.h"
#include "core/analysis/tables/row.h"

namespace Core {

namespace {

// MakeGridCell fills this by position, so the order left, top, right, bottom matters: swapping two
// members would give sides each other's segments without a compile error.
struct Sides {
  std::vector<Border> left;
  std::vector<Border> top;
  std::vector<Border> right;
  std::vector<Border> bottom;
};

// A side with no segment gives the default record, which is hidden.
BorderParams FirstOf(const std::vector<Border>& side) { return side.empty() ? BorderParams() : side.front().params; }

// The look of the first segment that covers [from, to]; hidden when none does.
BorderParams Covering(const std::vector<Border>& side, float from, float to) {
  for (const Border& border : side) {
    if (border.start <= from && border.end >= to) return border.params;
  }
  return {};
}

// The grid line at the coordinate, or the nearest one when none lies within 2 units.
int NearestIndex(const std::vector<float>& lines, int exact, float value) {
  // A negative `exact` means that no line was close enough. With no lines at all the answer is 0.
  if (exact >= 0 || lines.empty()) return std::max(exact, 0);
  int best = 0;
  for (int i = 1; i < static_cast<int>(lines.size()); ++i) {
    if (std::fabs(lines[i] - value) < std::fabs(lines[best] - value)) best = i;
  }
  return best;
}

std::shared_ptr<Cell> NewCell(const TableGrid& grid, const Math::Rectangle& rect, std::shared_ptr<CellBorder> border,
                              const TableBackgrounds& backgrounds) {
  // Sub-cells may be cut between grid lines, so each side is mapped to its nearest line before the
  // outline is looked up.
  const int left = NearestIndex(grid.Columns(), grid.ColumnOf(rect.left), rect.left);
  const int right = NearestIndex(grid.Columns(), grid.ColumnOf(rect.right), rect.right);
  const int top = NearestIndex(grid.Rows(), grid.RowOf(rect.top), rect.top);
  const int bottom = NearestIndex(grid.Rows(), grid.RowOf(rect.bottom), rect.bottom);
  ElementIds ids;
  // The first position is the top left corner (larger row, smaller column), the second the bottom
  // right, whichever way round the rectangle gave them.
  grid.CollectOutlineElements(ids, {std::max(top, bottom), std::min(left, right)},
                              {std::min(top, bottom), std::max(left, right)});
  return std::make_shared<Cell>(rect, ids, std::move(border), LookUpBackground(backgrounds, rect));
}

// Sorted ends of both sides, as the cuts between sub-cells. Only exactly equal values merge.
std::vector<float> Ends(const std::vector<Border>& a, const std::vector<Border>& b) {
  std::set<float> ends;
  for (const auto* side : {&a, &b}) {
    for (const Border& border : *side) {
      ends.insert(border.start);
      ends.insert(border.end);
    }
  }
  return {ends.begin(), ends.end()};
}

// Sub-cells at every end of a side segment; sides on the region's outline look like the segment
// that covers them, inner sides (no line was drawn there) are hidden.
std::vector<std::shared_ptr<Cell>> Subdivide(const TableGrid& grid, const Math::Rectangle& rect, const Sides& sides,
                                             const TableBackgrounds& backgrounds, Item& parent) {
  // Cutting at the ends of both opposite sides means that no segment ends inside a sub-cell's
  // side, so Covering finds a whole segment or none. With top segments 0-50 and 50-100 and one
  // bottom segment 0-100, the cuts are 0, 50, 100: each sub-cell gets its own top look and both
  // share the bottom one.
  const std::vector<float> xs = Ends(sides.top, sides.bottom);
  const std::vector<float> ys = Ends(sides.left, sides.right);
  std::vector<std::shared_ptr<Cell>> cells;
  const auto subCell = [&](std::size_t i, std::size_t j) {
    const float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
    // A side is on the outline only when its coordinate equals the region's exactly.
    const BorderParams left = x0 == rect.left ? Covering(sides.left, y0, y1) : BorderParams();
    const BorderParams right = x1 == rect.right ? Covering(sides.right, y0, y1) : BorderParams();
    const BorderParams top = y1 == rect.top ? Covering(sides.top, x0, x1) : BorderParams();
    const BorderParams bottom = y0 == rect.bottom ? Covering(sides.bottom, x0, x1) : BorderParams();
    auto cell = NewCell(grid, Math::Rectangle(x0, y1, x1, y0), MakeCellBorder(left, top, right, bottom), backgrounds);
    cells.push_back(cell);
    return cell;
  };
  // The direction with fewer cuts is nested inside, and a tie gives a row of columns. With x cuts
  // 0, 100 and y cuts 0, 20, 40 the result is a column of two rows of one cell, the row from 0 to
  // 20 first, since y cuts ascend.
  if (xs.size() < ys.size()) {
    auto column = std::make_shared<Column>(rect);
    // Written as `j + 1 < size` because `size() - 1` would wrap round for an empty list. Fewer
    // than two cuts in either direction make no sub-cell.
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      auto row = std::make_shared<Row>(Math::Rectangle(rect.left, ys[j + 1], rect.right, ys[j]));
      for (std::size_t i = 0; i + 1 < xs.size(); ++i) row->AddChild(subCell(i, j));
      column->AddChild(std::move(row));
    }
    parent.AddChild(std::move(column));
  } else {
    auto row = std::make_shared<Row>(rect);
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      auto column = std::make_shared<Column>(Math::Rectangle(xs[i], rect.top, xs[i + 1], rect.bottom));
      for (std::size_t j = 0; j + 1 < ys.size(); ++j) column->AddChild(subCell(i, j));
      row->AddChild(std::move(column));
    }
    parent.AddChild(std::move(row));
  }
  return cells;
}

}  // namespace

std::vector<std::shared_ptr<Cell>> MakeGridCell(const TableGrid& grid, const GridPosition& topLeft,
                                                const GridPosition& bottomRight, const TableBorders& borders,
                                                const TableBackgrounds& backgrounds, Item& parent) {
  const float left = grid.ColumnX(topLeft.column);
  const float right = grid.ColumnX(bottomRight.column);
  const float top = grid.RowY(topLeft.row);
  const float bottom = grid.RowY(bottomRight.row);
  const Math::Rectangle rect(left, top, right, bottom);
  // Segments are asked for with the lower coordinate first: bottom before top, left before right.
  Sides sides{borders.GetVerticalSegments(left, bottom, top), borders.GetHorizontalSegments(top, left, right),
              borders.GetVerticalSegments(right, bottom, top), borders.GetHorizontalSegments(bottom, left, right)};
  // Rows are subtracted the other way round from columns, as they count upwards: top left row 3,
  // column 1 and bottom right row 2, column 2 give 1 and 1, a single grid cell.
  const bool oneGridCell = topLeft.row - bottomRight.row == 1 && bottomRight.column - topLeft.column == 1;
  const bool oneSegmentEach =
      sides.left.size() == 1 && sides.top.size() == 1 && sides.right.size() == 1 && sides.bottom.size() == 1;
  // A single grid cell is never cut: a side with several segments takes the look of the first. A
  // larger region stays whole only with exactly one segment on each side, so a side with none also
  // leads to Subdivide.
  if (!oneGridCell && !oneSegmentEach) return Subdivide(grid, rect, sides, backgrounds, parent);
  auto cell = NewCell(
      grid, rect, MakeCellBorder(FirstOf(sides.left), FirstOf(sides.top), FirstOf(sides.right), FirstOf(sides.bottom)),
      backgrounds);
  parent.AddChild(cell);
  return {cell};
}

}  // namespace Core
