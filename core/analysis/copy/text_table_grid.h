#pragma once
// The regular grid the plain-text converter makes of a text table's rows: the horizontal lines at
// which rows begin, thinned; snapping of item edges onto them; the bounds of groups, rows and
// the whole table; and the row and cell records with each column's horizontal extent. The
// operations keep no state; the converter keeps the grid and the lines.

#include <cstdint>
#include <set>
#include <vector>

#include "common/math/rectangle.h"

namespace Core {

class TextTableGrid {
 public:
  // One text group of a column of a row; groups flagged 1 make no lines.
  struct TextGroup {
    Math::Rectangle rect;
    std::int32_t flag = 0;
  };
  // The text groups of each column of one row.
  using Row = std::vector<std::vector<TextGroup>>;

  struct Cell {
    Math::Rectangle rect;
    std::int32_t value = 0;
  };
  struct GridRow {
    Math::Rectangle rect;
    std::vector<Cell> cells;
  };
  struct Grid {
    Math::Rectangle rect;
    std::vector<GridRow> rows;
  };

  // Appends the rows' tops and the last row's lowest bottom, ascending, each value closer than
  // 0.3 x scale above the last one kept left out.
  static void CollectRowLines(const std::vector<Row>& rows, std::vector<float>& lines, float scale);
  // The first line not below the value; 0 when there is none.
  static float FindLineAtOrAfter(float value, const std::set<float>& lines);
  // The first line with value <= line + 0.3 x factor; 0 when there is none.
  static float FindLineNear(float value, const std::set<float>& lines, float factor);
  // Unions of the rectangles that are not empty; empty when there is none.
  static Math::Rectangle GetGroupBounds(const std::vector<TextGroup>& column);
  static Math::Rectangle GetRowBounds(const Row& row);
  static Math::Rectangle GetBounds(const std::vector<Row>& rows);
  // The row records at the common left edge, each but the last shrunk to its top line, the table
  // rectangle, and one cell per column spanning the running sums of the widths.
  static void Build(const std::vector<Row>& rows, Grid& grid, const std::vector<float>& widths);
};

}  // namespace Core
