#pragma once
// The ruling lines of a cluster of drawings on a grid of junctions: one column line per distinct x
// and one row line per distinct y of every line end and corner (lines within 2 units merged), and
// at every junction a node that tells in which directions a drawn line leaves it and which
// drawings run through it. Sides: 0 left, 1 right, 2 up (larger y), 3 down.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/math/point.h"
#include "core/analysis/tables/element_id.h"

namespace Core {

using GridSides = std::bitset<4>;

struct GridPoint {
  Math::Point point;
  ElementIds elements;
  GridSides sides;
};

// One drawn piece: 1 point, 2 for a segment, 4 for a rectangle (top-left, top-right,
// bottom-right, bottom-left).
using GridPointList = std::vector<GridPoint>;

struct TableGridNode {
  ElementIds elements;
  GridSides sides;
  // Sides the table search added without a drawn line; always also set in `sides`.
  GridSides addedSides;
};

// A drawing left over on no line; a point has x1 = x2 and y1 = y2.
struct LooseLine {
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
  ElementId element = 0;
};

// (row, column).
struct GridPosition {
  int row = 0;
  int column = 0;
  bool operator==(const GridPosition& other) const { return row == other.row && column == other.column; }
};

class TableGrid {
 public:
  // Grids beyond this many nodes are not built: table search skips such clusters.
  static constexpr std::size_t kMaxNodes = 1000000;
  // Coordinates this close fall on one line.
  static constexpr float kTolerance = 2.0f;

  TableGrid() = default;
  TableGrid(const TableGrid& other) : columns_(other.columns_), rows_(other.rows_), nodes_(other.nodes_) {}
  TableGrid& operator=(const TableGrid& other) {
    columns_ = other.columns_;
    rows_ = other.rows_;
    nodes_ = other.nodes_;
    occupancy_.reset();
    return *this;
  }
  TableGrid(TableGrid&&) = default;
  TableGrid& operator=(TableGrid&&) = default;

  static int Opposite(int side);
  static int Perpendicular(int side);

  // Clears the grid and builds it from the lists; points on no drawn line go to `loose`. False,
  // with an empty grid, when the grid would exceed kMaxNodes. With `merge`, values within the
  // tolerance are one, and so are two horizontal rules closer than `rowMerge` (a double rule).
  bool BuildGrid(const std::vector<GridPointList>& lists, std::vector<LooseLine>& loose, bool merge,
                 float rowMerge = kTolerance);

  int ColumnOf(float x) const;
  int RowOf(float y) const;
  int RowCount() const { return static_cast<int>(nodes_.size()); }
  int ColumnCount() const { return nodes_.empty() ? 0 : static_cast<int>(nodes_[0].size()); }
  TableGridNode& Node(int row, int column) { return nodes_.at(row).at(column); }
  const TableGridNode& Node(int row, int column) const { return nodes_.at(row).at(column); }
  TableGridNode& Node(const GridPosition& at) { return Node(at.row, at.column); }
  const TableGridNode& Node(const GridPosition& at) const { return Node(at.row, at.column); }
  float ColumnX(int index) const { return columns_.at(index); }
  float RowY(int index) const { return rows_.at(index); }
  const std::vector<float>& Columns() const { return columns_; }
  const std::vector<float>& Rows() const { return rows_; }

  static bool IsEmpty(const TableGridNode& node) { return node.elements.empty() && node.sides.none(); }
  static int SideCount(const TableGridNode& node) { return static_cast<int>(node.sides.count()); }
  static std::vector<int> Sides(const TableGridNode& node);
  static bool HasSide(const TableGridNode& node, int side) { return node.sides.test(side); }
  static bool IsAddedSide(const TableGridNode& node, int side) {
    return node.sides.test(side) && node.addedSides.test(side);
  }

  // The first non-empty node from the position toward the side; `back` when it has a line
  // leaving toward the position.
  bool NearestNode(const GridPosition& from, int side, GridPosition& found, bool& back) const;
  bool Adjacent(const GridPosition& from, int side, GridPosition& next) const;

  void CollectElements(ElementIds& elements) const;
  // The elements of the nodes on the region's outline.
  void CollectOutlineElements(ElementIds& elements, const GridPosition& topLeft, const GridPosition& bottomRight) const;
  // How far an edge can run from the position over empty nodes within the region.
  GridPosition RunEnd(const GridPosition& from, int side, const GridPosition& topLeft,
                      const GridPosition& bottomRight) const;

  TableGrid RegionCopy(const GridPosition& topLeft, const GridPosition& bottomRight) const;
  // The region's lines with only its outline's nodes: the lowest and highest rows whole, the first
  // and last node of every other row.
  TableGrid OutlineCopy(const GridPosition& topLeft, const GridPosition& bottomRight) const;
  void RemoveEmptyRows();
  void RemoveEmptyColumns();

 private:
  GridPosition PositionOf(const Math::Point& point) const;
  void ConnectSides(const GridPosition& at, std::initializer_list<int> sides);
  void ConnectPoints(const Math::Point& p, const Math::Point& q);
  void WalkLine(const GridPosition& from, const GridPosition& to, bool horizontal);
  void CrossAt(const GridPosition& at, bool horizontal);
  void Attach(const GridPoint& p, const GridPoint& q, const ElementIds& elements);
  TableGrid BlockCopy(const GridPosition& topLeft, const GridPosition& bottomRight) const;
  // Sets side bits while the grid is built, keeping the occupancy index up to date.
  void AddSides(const GridPosition& at, GridSides sides);

  // While the grid is marked, which nodes have side bits, by row and by column, 64 to a word: the
  // neighbour searches skip runs of empty nodes a word at a time. Dropped when the build ends.
  struct Occupancy {
    std::vector<std::vector<std::uint64_t>> byRow;
    std::vector<std::vector<std::uint64_t>> byColumn;
  };
  std::unique_ptr<Occupancy> occupancy_;

  std::vector<float> columns_;
  std::vector<float> rows_;
  std::vector<std::vector<TableGridNode>> nodes_;
};

}  // namespace Core
