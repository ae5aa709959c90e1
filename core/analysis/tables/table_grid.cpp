/*
 * Builds a grid of junctions from drawn points, segments and rectangles, and offers searches and
 * copies on the result. BuildGrid collects the coordinates, merges close ones, marks the sides at
 * every junction and only then attaches the elements. Marking goes list by list: a new line is
 * joined to the lines marked before it, so a crossing is found when the second of its two lines
 * arrives. While marking, NearestNode uses a bit index of the occupied nodes; afterwards it steps
 * from node to node. Columns and rows are both held in ascending order, which makes row 0 the
 * lowest.
 */
#include "core/analysis/tables/table_grid.h"

#include <algorithm>
#include <bit>
#include <set>

namespace Core {

namespace {

constexpr int kOpposite[4] = {1, 0, 3, 2};
// A quarter turn counter-clockwise with y upward: left to down, right to up, up to left, down to
// right.
constexpr int kPerpendicular[4] = {3, 2, 0, 1};

// The nearest set bit after `from` (upward) or before it (downward); -1 when there is none.
int NextSetBit(const std::vector<std::uint64_t>& bits, int from, bool upward) {
  const int count = static_cast<int>(bits.size()) * 64;
  if (upward) {
    int i = from + 1;
    if (i >= count) return -1;
    std::size_t word = static_cast<std::size_t>(i) / 64;
    // The mask clears the bits below the start. From 70 the search starts at 71, which is bit 7 of
    // word 1, so bits 0 to 6 of that word are dropped.
    std::uint64_t w = bits[word] & (~std::uint64_t{0} << (i % 64));
    while (w == 0) {
      if (++word == bits.size()) return -1;
      w = bits[word];
    }
    return static_cast<int>(word * 64) + std::countr_zero(w);
  }
  int i = from - 1;
  if (i < 0) return -1;
  std::size_t word = static_cast<std::size_t>(i) / 64;
  const int shift = 63 - i % 64;
  // The mirror case clears the bits above the start: from 70 it begins at 69 and keeps bits 0 to 5
  // of word 1.
  std::uint64_t w = bits[word] & (~std::uint64_t{0} >> shift);
  while (w == 0) {
    if (word == 0) return -1;
    w = bits[--word];
  }
  return static_cast<int>(word * 64) + 63 - std::countl_zero(w);
}

void SetBit(std::vector<std::uint64_t>& bits, int index) {
  bits[static_cast<std::size_t>(index) / 64] |= std::uint64_t{1} << (index % 64);
}

}  // namespace

int TableGrid::Opposite(int side) { return kOpposite[side]; }
int TableGrid::Perpendicular(int side) { return kPerpendicular[side]; }

std::vector<int> TableGrid::Sides(const TableGridNode& node) {
  std::vector<int> sides;
  for (int side = 0; side < 4; ++side) {
    if (node.sides.test(side)) sides.push_back(side);
  }
  return sides;
}

// The first column i with columns[i] <= x <= columns[i] + 2; the upper ends grow with i, so a
// binary search finds the first one that reaches x.
int TableGrid::ColumnOf(float x) const {
  // The sum is rounded to float exactly as in the column merge of BuildGrid, so both agree on
  // which values belong to a column. With columns 10 and 50, 11.5 gives 0, while 30 stops at
  // column 50, which lies beyond it, and gives -1.
  const auto it = std::partition_point(columns_.begin(), columns_.end(),
                                       [x](float c) { return static_cast<float>(c + kTolerance) < x; });
  if (it == columns_.end() || *it > x) return -1;
  return static_cast<int>(it - columns_.begin());
}

// The last row n with rows[n] - 2 <= y <= rows[n].
int TableGrid::RowOf(float y) const {
  // Rows reach downward where columns reach upward, because merging keeps the highest y but the
  // lowest x. With rows 10 and 50, 48.5 gives row 1 and 30 gives -1.
  const auto it = std::partition_point(rows_.begin(), rows_.end(), [y](float r) {
    return static_cast<double>(r) - static_cast<double>(kTolerance) <= static_cast<double>(y);
  });
  if (it == rows_.begin() || *(it - 1) < y) return -1;
  return static_cast<int>(it - rows_.begin()) - 1;
}

// The -1 for a coordinate on no line becomes 0, so the result is a valid index in a grid that has
// nodes.
GridPosition TableGrid::PositionOf(const Math::Point& point) const {
  return {std::max(RowOf(point.y), 0), std::max(ColumnOf(point.x), 0)};
}

// The neighbour is written even when it lies outside the grid, so it may be used only after a true
// result.
bool TableGrid::Adjacent(const GridPosition& from, int side, GridPosition& next) const {
  next = from;
  switch (side) {
    case 0: --next.column; break;
    case 1: ++next.column; break;
    case 2: ++next.row; break;
    default: --next.row; break;
  }
  return next.row >= 0 && next.row < RowCount() && next.column >= 0 && next.column < ColumnCount();
}

// Both indexes must be updated together, since searches along a row read one and searches along a
// column the other. A node without sides isn't marked, or searches would stop at it.
void TableGrid::AddSides(const GridPosition& at, GridSides sides) {
  TableGridNode& node = Node(at);
  node.sides |= sides;
  if (occupancy_ && node.sides.any()) {
    SetBit(occupancy_->byRow[at.row], at.column);
    SetBit(occupancy_->byColumn[at.column], at.row);
  }
}

// The starting node itself is not examined. Without a hit the result is false, `back` is false and
// `found` keeps its old value.
bool TableGrid::NearestNode(const GridPosition& from, int side, GridPosition& found, bool& back) const {
  back = false;
  if (occupancy_) {
    // While marking, a node is non-empty exactly when it has side bits.
    const bool alongRow = side == 0 || side == 1;
    const bool upward = side == 1 || side == 2;
    if (from.row < 0 || from.row >= RowCount() || from.column < 0 || from.column >= ColumnCount()) return false;
    const int next = alongRow ? NextSetBit(occupancy_->byRow[from.row], from.column, upward)
                              : NextSetBit(occupancy_->byColumn[from.column], from.row, upward);
    if (next < 0) return false;
    found = alongRow ? GridPosition{from.row, next} : GridPosition{next, from.column};
    back = Node(found).sides.test(Opposite(side));
    return true;
  }
  GridPosition at = from;
  GridPosition next;
  while (Adjacent(at, side, next)) {
    at = next;
    const TableGridNode& node = Node(at);
    if (!IsEmpty(node)) {
      found = at;
      back = node.sides.test(Opposite(side));
      return true;
    }
  }
  return false;
}

bool TableGrid::BuildGrid(const std::vector<GridPointList>& lists, std::vector<LooseLine>& loose, bool merge,
                          float rowMerge) {
  columns_.clear();
  rows_.clear();
  nodes_.clear();
  std::set<float> xs;
  std::set<float> ys;
  for (const auto& list : lists) {
    for (const auto& point : list) {
      xs.insert(point.point.x);
      ys.insert(point.point.y);
    }
  }
  columns_.assign(xs.begin(), xs.end());
  rows_.assign(ys.begin(), ys.end());
  if (merge) {
    // The lowest x of a group stays; a value goes when it lies within 2 of the column kept before it.
    std::vector<float> kept;
    // Distance is measured from the kept column and not from the last value seen, so groups don't
    // chain: of 10, 11.5 and 13, 11.5 is dropped and 13 stays.
    for (const float x : columns_) {
      if (kept.empty() || static_cast<float>(kept.back() + kTolerance) < x) kept.push_back(x);
    }
    columns_ = std::move(kept);
    // The highest y of a group stays. Two horizontal rules closer than `rowMerge` are one too.
    std::set<float> rules;
    for (const auto& list : lists) {
      if (list.size() == 2 && list[0].point.y == list[1].point.y) rules.insert(list[0].point.y);
    }
    std::vector<float> keptRows;
    // Runs from the highest row down, so that the first value of each group is the one kept.
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
      const double gap = keptRows.empty() ? 0.0 : static_cast<double>(keptRows.back()) - static_cast<double>(*it);
      const bool bothRules = !keptRows.empty() && rules.count(*it) && rules.count(keptRows.back());
      // The rule test matters only when `rowMerge` is larger than the tolerance, because a gap has
      // to exceed the tolerance before the test is reached.
      if (keptRows.empty() || (gap > kTolerance && !(bothRules && gap < static_cast<double>(rowMerge))))
        keptRows.push_back(*it);
    }
    // Reversed back into ascending order, which the binary search in RowOf relies on.
    rows_.assign(keptRows.rbegin(), keptRows.rend());
  }
  // Checked before the nodes are allocated. They were cleared at the start, so a failed build
  // leaves the grid empty.
  if (columns_.size() * rows_.size() > kMaxNodes) {
    columns_.clear();
    rows_.clear();
    return false;
  }
  nodes_.assign(rows_.size(), std::vector<TableGridNode>(columns_.size()));

  occupancy_ = std::make_unique<Occupancy>();
  // The division rounds up: 65 columns need two words for each row.
  occupancy_->byRow.assign(rows_.size(), std::vector<std::uint64_t>((columns_.size() + 63) / 64));
  occupancy_->byColumn.assign(columns_.size(), std::vector<std::uint64_t>((rows_.size() + 63) / 64));
  for (const auto& list : lists) {
    for (const auto& point : list) AddSides(PositionOf(point.point), point.sides);
    // A lone point draws no line of its own; it only picks up the sides of lines that already
    // point at it.
    if (list.size() == 1) {
      ConnectSides(PositionOf(list[0].point), {0, 1, 2, 3});
      continue;
    }
    for (std::size_t k = 0; k + 1 < list.size(); ++k) ConnectPoints(list[k].point, list[k + 1].point);
    // Consecutive points give three edges of a rectangle; the fourth runs from the first point to
    // the last.
    if (list.size() == 4) ConnectPoints(list[0].point, list[3].point);
  }
  // Elements are attached from here on: emptiness is no longer the side bits alone.
  occupancy_.reset();

  for (const auto& list : lists) {
    if (list.empty()) continue;
    // The elements of the first point stand for the whole list.
    const ElementIds& elements = list[0].elements;
    if (list.size() == 1) {
      Node(PositionOf(list[0].point)).elements.insert(elements.begin(), elements.end());
      continue;
    }
    for (std::size_t k = 0; k + 1 < list.size(); ++k) Attach(list[k], list[k + 1], elements);
    if (list.size() == 4) Attach(list[0], list[3], elements);
  }

  // A node without sides can hold only elements of single points, since Attach skips such nodes.
  // They are handed to `loose`, which is appended to and not cleared, and the node is emptied so
  // that searches and the removal of empty rows pass over it.
  for (int r = RowCount() - 1; r >= 0; --r) {
    for (int c = 0; c < ColumnCount(); ++c) {
      TableGridNode& node = Node(r, c);
      if (node.sides.any()) continue;
      for (const ElementId element : node.elements)
        loose.push_back({columns_[c], rows_[r], columns_[c], rows_[r], element});
      node = TableGridNode();
    }
  }
  return true;
}

// Gives the elements to each node with sides between the two ends, both included. Places where the
// line passes without a junction have no sides and stay empty.
void TableGrid::Attach(const GridPoint& p, const GridPoint& q, const ElementIds& elements) {
  const GridPosition a = PositionOf(p.point);
  const GridPosition b = PositionOf(q.point);
  if (a.row == b.row) {
    for (int c = std::min(a.column, b.column); c <= std::max(a.column, b.column); ++c) {
      TableGridNode& node = Node(a.row, c);
      if (node.sides.any()) node.elements.insert(elements.begin(), elements.end());
    }
  } else {
    for (int r = std::min(a.row, b.row); r <= std::max(a.row, b.row); ++r) {
      TableGridNode& node = Node(r, a.column);
      if (node.sides.any()) node.elements.insert(elements.begin(), elements.end());
    }
  }
}

// A side is set only when the nearest node in that direction already has a line coming back, so
// both ends of the connection agree.
void TableGrid::ConnectSides(const GridPosition& at, std::initializer_list<int> sides) {
  for (const int side : sides) {
    GridPosition found;
    bool back = false;
    if (NearestNode(at, side, found, back) && back) AddSides(at, GridSides().set(side));
  }
}

// Joins the two ends to lines that already reach them, then marks the junctions in between. The
// side of each end that faces the other is not searched; it has to come with the point's own
// sides. Ends that fall on the same column or row leave nothing to connect.
void TableGrid::ConnectPoints(const Math::Point& p, const Math::Point& q) {
  if (p == q) return;
  if (p.x != q.x) {
    const int i = std::max(ColumnOf(std::min(p.x, q.x)), 0);
    const int e = std::max(ColumnOf(std::max(p.x, q.x)), 0);
    if (i == e) return;
    const int f = std::max(RowOf(p.y), 0);
    ConnectSides({f, i}, {2, 3, 0});
    ConnectSides({f, e}, {2, 3, 1});
    WalkLine({f, i}, {f, e}, true);
    for (int c = i + 1; c < e; ++c) CrossAt({f, c}, true);
  } else {
    const int i = std::max(RowOf(std::min(p.y, q.y)), 0);
    const int g = std::max(RowOf(std::max(p.y, q.y)), 0);
    if (i == g) return;
    const int h = std::max(ColumnOf(p.x), 0);
    ConnectSides({i, h}, {1, 0, 3});
    ConnectSides({g, h}, {1, 0, 2});
    WalkLine({i, h}, {g, h}, false);
    for (int r = i + 1; r < g; ++r) CrossAt({r, h}, false);
  }
}

// Jumps from one occupied node to the next and gives those strictly between the ends both sides
// along the line. The ends are left to ConnectPoints.
void TableGrid::WalkLine(const GridPosition& from, const GridPosition& to, bool horizontal) {
  GridPosition at = from;
  GridPosition next;
  bool back = false;
  while (!(at == to) && NearestNode(at, horizontal ? 1 : 2, next, back)) {
    at = next;
    // An empty end is passed over by the search; the walk never goes beyond it.
    if (at == to || (horizontal ? at.column > to.column : at.row > to.row)) break;
    AddSides(at, GridSides().set(horizontal ? 0 : 2).set(horizontal ? 1 : 3));
  }
}

// Creates or completes the junction where a perpendicular line passes. If a line spans rows 0 to 4
// in this column and the new one lies in row 2, the node below points up and the node above points
// down, so the junction gets all four sides. One such neighbour is enough for a junction; with
// none the node is left as it was.
void TableGrid::CrossAt(const GridPosition& at, bool horizontal) {
  const int lower = horizontal ? 3 : 0;
  const int upper = horizontal ? 2 : 1;
  GridPosition found;
  bool back = false;
  bool crossed = false;
  if (NearestNode(at, lower, found, back) && back) {
    AddSides(at, GridSides().set(lower));
    crossed = true;
  }
  if (NearestNode(at, upper, found, back) && back) {
    AddSides(at, GridSides().set(upper));
  } else if (!crossed) {
    return;
  }
  AddSides(at, GridSides().set(horizontal ? 0 : 2).set(horizontal ? 1 : 3));
}

void TableGrid::CollectElements(ElementIds& elements) const {
  for (const auto& row : nodes_) {
    for (const auto& node : row) elements.insert(node.elements.begin(), node.elements.end());
  }
}

// The top left corner has the larger row. The side columns are taken first with the corners, so
// the second loop starts and ends one column further in.
void TableGrid::CollectOutlineElements(ElementIds& elements, const GridPosition& topLeft,
                                       const GridPosition& bottomRight) const {
  for (int r = topLeft.row; r >= bottomRight.row; --r) {
    for (const int c : {topLeft.column, bottomRight.column}) {
      const auto& node = Node(r, c);
      elements.insert(node.elements.begin(), node.elements.end());
    }
  }
  for (int c = topLeft.column + 1; c < bottomRight.column; ++c) {
    for (const int r : {topLeft.row, bottomRight.row}) {
      const auto& node = Node(r, c);
      elements.insert(node.elements.begin(), node.elements.end());
    }
  }
}

// Steps over one node at a time and stops at the region's bound, at a node that isn't empty, or
// where a perpendicular line points at the step from either side. That last search covers the
// whole grid, so a line from outside the region can end the run as well. A start already on the
// bound is returned unchanged.
GridPosition TableGrid::RunEnd(const GridPosition& from, int side, const GridPosition& topLeft,
                               const GridPosition& bottomRight) const {
  GridPosition at = from;
  const bool alongRow = side == 0 || side == 1;
  const int bound = side == 0   ? topLeft.column
                    : side == 1 ? bottomRight.column
                    : side == 2 ? topLeft.row
                                : bottomRight.row;
  GridPosition next;
  while ((alongRow ? at.column : at.row) != bound && Adjacent(at, side, next)) {
    at = next;
    if ((alongRow ? at.column : at.row) == bound) return at;
    if (!IsEmpty(Node(at))) return at;
    // A perpendicular line that reaches this step ends the run.
    const int before = alongRow ? 2 : 0;
    const int after = alongRow ? 3 : 1;
    GridPosition found;
    bool back = false;
    if (NearestNode(at, before, found, back) && back) return at;
    if (NearestNode(at, after, found, back) && back) return at;
  }
  return at;
}

// Copies the coordinates only and leaves the nodes empty. Both corners are included, hence the
// added 1: rows 2 to 5 become four rows, with row 2 as row 0 of the copy.
TableGrid TableGrid::BlockCopy(const GridPosition& topLeft, const GridPosition& bottomRight) const {
  TableGrid copy;
  copy.rows_.assign(rows_.begin() + bottomRight.row, rows_.begin() + topLeft.row + 1);
  copy.columns_.assign(columns_.begin() + topLeft.column, columns_.begin() + bottomRight.column + 1);
  copy.nodes_.assign(copy.rows_.size(), std::vector<TableGridNode>(copy.columns_.size()));
  return copy;
}

TableGrid TableGrid::RegionCopy(const GridPosition& topLeft, const GridPosition& bottomRight) const {
  TableGrid copy = BlockCopy(topLeft, bottomRight);
  for (int r = bottomRight.row; r <= topLeft.row; ++r) {
    for (int c = topLeft.column; c <= bottomRight.column; ++c) {
      copy.nodes_[r - bottomRight.row][c - topLeft.column] = Node(r, c);
    }
  }
  // Removal shifts the indexes, so a row or column of the copy no longer has a fixed offset to
  // this grid; coordinates still match.
  copy.RemoveEmptyRows();
  copy.RemoveEmptyColumns();
  return copy;
}

// Keeps every row and column line, even those left without nodes, so indexes differ from this
// grid's only by the region's corner.
TableGrid TableGrid::OutlineCopy(const GridPosition& topLeft, const GridPosition& bottomRight) const {
  TableGrid copy = BlockCopy(topLeft, bottomRight);
  for (int r = bottomRight.row; r <= topLeft.row; ++r) {
    const bool whole = r == bottomRight.row || r == topLeft.row;
    for (int c = topLeft.column; c <= bottomRight.column; ++c) {
      if (whole || c == topLeft.column || c == bottomRight.column) {
        copy.nodes_[r - bottomRight.row][c - topLeft.column] = Node(r, c);
      }
    }
  }
  return copy;
}

void TableGrid::RemoveEmptyRows() {
  // Going from the last index down keeps the indexes still to be visited valid after an erase.
  // Nodes and coordinates are erased together because they share the index.
  for (int r = RowCount() - 1; r >= 0; --r) {
    if (std::all_of(nodes_[r].begin(), nodes_[r].end(), [](const TableGridNode& n) { return IsEmpty(n); })) {
      nodes_.erase(nodes_.begin() + r);
      rows_.erase(rows_.begin() + r);
    }
  }
}

void TableGrid::RemoveEmptyColumns() {
  for (int c = ColumnCount() - 1; c >= 0; --c) {
    // A column has to be empty in all rows, and it is erased from each of them so that the rows
    // stay equally long.
    if (std::all_of(nodes_.begin(), nodes_.end(), [c](const auto& row) { return IsEmpty(row[c]); })) {
      for (auto& row : nodes_) row.erase(row.begin() + c);
      columns_.erase(columns_.begin() + c);
    }
  }
}

}  // namespace Core
