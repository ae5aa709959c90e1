#pragma once
// A found table laid out as a grid in output space: one boundary per distinct edge value of its
// cells (rows top first, columns left first) and, row-major, the cell that starts at each grid
// position (empty where none does).

#include <memory>
#include <vector>

#include "common/math/rectangle.h"
#include "main/convert/preprocessing/tables/cell.h"

namespace Converter::Preprocessing {

template <class TableObjectT, class TextObjectT>
class TableObject {
 public:
  using CellType = Cell<TableObjectT, TextObjectT>;
  using Row = std::vector<std::shared_ptr<CellType>>;

  explicit TableObject(const Math::Rectangle& tableBounds) : bounds(tableBounds) {}
  virtual ~TableObject() = default;

  // One row of empty entries per table row; nothing for a count of 0 or less.
  void AllocateGrid() {
    grid.clear();
    for (int row = 0; row < rowCount; ++row) grid.emplace_back(columnCount > 0 ? columnCount : 0);
  }

  Math::Rectangle bounds;
  int rowCount = 0;
  int columnCount = 0;
  std::vector<float> rowBoundaries;
  std::vector<float> columnBoundaries;
  std::vector<Row> grid;
};

}  // namespace Converter::Preprocessing
