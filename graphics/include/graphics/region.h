#pragma once
// A pixel-exact area on the integer grid: empty, one rectangle, or a union of rectangles stored as
// horizontal bands of sorted column intervals, so that every boolean combination is one merge.
//
// The run array of a banded region: the top of the first band; then per band its bottom, its
// intervals as (left, right) pairs and the end mark; then one more end mark. Coordinates run from
// INT_MIN to INT_MAX - 1, as INT_MAX is the end mark.

#include <cstddef>
#include <memory>
#include <vector>

#include "graphics/enumerations.h"
#include "graphics/graphics_base.h"
#include "graphics/point.h"
#include "graphics/rect.h"
#include "graphics/rect_list.h"

namespace Graphics {

class Region {
 public:
  static constexpr int EndMark = 0x7FFFFFFF;

  // Never changed after creation, so copies of a region share it.
  struct RunHead : GraphicsBase {
    std::vector<int> runs;
  };

  // The empty region.
  Region() = default;
  // The rectangle; a degenerate or reversed one gives the empty region.
  explicit Region(const Rect<int>& rect);
  // The union of the rectangles of the list, in order.
  explicit Region(const RectList<int>& list);

  Region(const Region&) = default;
  Region& operator=(const Region&) = default;
  ~Region() = default;

  // a (mode) b: Exclude is a minus b, ReverseExclude b minus a.
  static Region Combine(const Region& a, const Region& b, CombineMode::Enum mode);

  // One rectangle per interval of every band, top to bottom and left to right.
  RectList<int> GetRects() const;
  Rect<int> GetBound() const { return bound_; }
  bool IsAreaEmpty() const { return bound_.right <= bound_.left || bound_.bottom <= bound_.top; }

  // Whether the point lies in the region, the edges of its rectangles included.
  bool Contains(const Point<int>& point) const;
  // Whether every pixel of `other` lies in this region.
  bool Contains(const Region& other) const;
  bool HasIntersection(const Region& other) const;

  // Moves the region; a coordinate that would leave the range stops at its end.
  void Offset(const Point<int>& delta) { Offset(delta.x, delta.y); }
  void Offset(int dx, int dy);

 private:
  friend class RegionRuns;  // reads the run array in the tests

  // From a merge result: drops a leading and a trailing gap band, keeps a single rectangle
  // without runs.
  Region(const int* runs, std::size_t length);

  bool IsRect() const { return !runs_; }

  std::shared_ptr<const RunHead> runs_;
  Rect<int> bound_;
};

}  // namespace Graphics
