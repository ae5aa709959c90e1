#pragma once
// The borders that drawn elements put on a table grid, vertical and horizontal, and for one grid
// line and one range along it the exact sequence of segments that covers the range: later-drawn
// borders win, and invisible fillers stand where no line runs.

#include <set>
#include <vector>

#include "core/analysis/tables/border.h"

namespace Core {

class TableGrid;
class VectorImage;
class VectorImageWrapper;

class TableBorders {
 public:
  // How a drawn element paints its lines: its stroke colour for strokes, else its fill colour
  // (also for a stroke-only element when `preferFill`), and its line width on the page.
  static BorderParams GetBorderParams(const VectorImage* element, bool preferFill);

  // The borders of the wrapped drawing's segments and rectangles, snapped to the grid's lines;
  // what does not lie on grid lines is left out.
  void AddElementBorders(const VectorImageWrapper& wrapper, const TableGrid& grid);

  void AddVertical(const Border& border) { vertical_.insert(border); }
  void AddHorizontal(const Border& border) { horizontal_.insert(border); }

  // Segments covering [from, to] on the line at `position` (compared exactly).
  std::vector<Border> GetVerticalSegments(float position, float from, float to) const;
  std::vector<Border> GetHorizontalSegments(float position, float from, float to) const;

  const std::multiset<Border, VerticalBorderLess>& Vertical() const { return vertical_; }
  const std::multiset<Border, HorizontalBorderLess>& Horizontal() const { return horizontal_; }

  // Invisible fillers where the segments (ascending, not overlapping) leave [from, to] uncovered,
  // and neighbours that look the same merged.
  static void FillGaps(std::vector<Border>& segments, float position, float from, float to);

 private:
  void AddRectBorders(const VectorImageWrapper& wrapper, const TableGrid& grid, float left, float top, float right,
                      float bottom);

  std::multiset<Border, VerticalBorderLess> vertical_;
  std::multiset<Border, HorizontalBorderLess> horizontal_;
};

}  // namespace Core
