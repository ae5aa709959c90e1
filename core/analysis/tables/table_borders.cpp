/*
 * Turns drawn segments and rectangles into borders that sit exactly on grid lines, then answers
 * which border shows on each stretch of such a line. AddElementBorders fills two ordered sets, one
 * vertical and one horizontal, with positions taken from the grid and not from the drawing. The
 * segment queries look those positions up by exact equality, so they must be asked with the same
 * grid's coordinates. Each query lets the borders with the highest ordinal claim their stretch
 * first, and FillGaps completes and simplifies what results.
 */
#include "core/analysis/tables/table_borders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "core/analysis/tables/table_grid.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/color/color.h"
#include "core/content/elements/vector_image.h"

namespace Core {

namespace {

using Interval = std::pair<float, float>;

// The params keep their default values, the look of a stretch without a line; the ends are sorted
// so that start is never above end.
Border Filler(float position, float from, float to) {
  Border filler;
  filler.position = position;
  filler.start = std::min(from, to);
  filler.end = std::max(from, to);
  return filler;
}

// The mask drops everything above the low 24 bits, and a missing colour counts as 0, which is
// black.
int RgbOf(const std::shared_ptr<Color>& colour, std::int32_t intent) {
  return colour ? static_cast<int>(colour->GetRGB(intent) & 0xFFFFFF) : 0;
}

// Narrows the border to the first uncovered interval it reaches and takes that stretch from the
// list; false when it reaches none.
bool ClipToUncovered(std::vector<Interval>& intervals, Border& border) {
  for (auto it = intervals.begin(); it != intervals.end(); ++it) {
    const float lo = it->first;
    const float hi = it->second;
    // A border strictly inside splits the interval: (0, 100) with a border from 30 to 60 leaves
    // (0, 30) and (60, 100). The tail is built before the interval is shortened, and the insertion
    // comes last because it may invalidate the iterator.
    if (border.start > lo && border.end < hi) {
      const Interval after(border.end, hi);
      it->second = border.start;
      intervals.insert(it + 1, after);
      return true;
    }
    // The border spans the whole interval, so it is cut down to it and nothing of the interval
    // remains.
    if (border.start <= lo && border.end >= hi) {
      border.start = lo;
      border.end = hi;
      intervals.erase(it);
      return true;
    }
    if (border.start <= lo && border.end > lo && border.end < hi) {
      border.start = lo;
      it->first = border.end;
      return true;
    }
    if (border.start > lo && border.start < hi && border.end >= hi) {
      border.end = hi;
      it->second = border.start;
      return true;
    }
  }
  return false;
}

// Works by priority: the candidates are sorted with the highest ordinal first, and each may only
// take what is still uncovered. For the range 0 to 100, a border of ordinal 5 from 0 to 60 and one
// of ordinal 2 from 20 to 100 become 0 to 60 and 60 to 100. Borders that merely touch an end of
// the range are not candidates. The map puts the kept pieces back into ascending order, which
// FillGaps requires.
template <class Set>
std::vector<Border> GetSegments(const Set& set, float position, float from, float to) {
  std::vector<Border> candidates;
  // The set is ordered by position first: only the borders on this line are visited.
  Border key;
  key.position = position;
  key.start = -std::numeric_limits<float>::infinity();
  for (auto it = set.lower_bound(key); it != set.end() && it->position == position; ++it) {
    if (it->start < to && it->end > from) candidates.push_back(*it);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Border& a, const Border& b) { return a.ordinal > b.ordinal; });
  std::vector<Interval> uncovered{{from, to}};
  std::map<float, Border> kept;
  for (Border& border : candidates) {
    if (uncovered.empty()) break;
    if (ClipToUncovered(uncovered, border)) kept.emplace(border.start, border);
  }
  std::vector<Border> result;
  result.reserve(kept.size());
  for (const auto& [start, border] : kept) result.push_back(border);
  TableBorders::FillGaps(result, position, from, to);
  return result;
}

}  // namespace

// A null element gives default params, and so does one that would paint with a fill colour it
// doesn't have. A missing stroke colour is different: the border stays visible and is black. The
// line width goes through the element's matrix, and its sign is dropped because a mirroring matrix
// can make it negative.
BorderParams TableBorders::GetBorderParams(const VectorImage* element, bool preferFill) {
  if (!element) return {};
  const GraphicsStateParams& params = element->GetParams();
  float width = params.lineWidth;
  float height = params.lineWidth;
  params.matrix.TransformSize(width, height);
  BorderParams result;
  result.width = std::fabs(width);
  const std::int32_t kind = element->GetPaintKind();
  // The range test depends on the numeric order of the paint kinds, so a kind added between its
  // two ends would count as a stroke.
  const bool stroke = kind == EPK_CloseStroke || (kind >= EPK_FillStroke && kind <= EPK_CloseFillStrokeEvenOdd) ||
                      (kind == EPK_Stroke && !preferFill);
  if (stroke) {
    result.visible = true;
    result.colour = RgbOf(params.strokeColor, params.renderingIntent);
    return result;
  }
  if (!params.fillColor) return {};
  result.visible = true;
  result.colour = RgbOf(params.fillColor, params.renderingIntent);
  return result;
}

void TableBorders::AddElementBorders(const VectorImageWrapper& wrapper, const TableGrid& grid) {
  const VectorImageGeometry& geometry = wrapper.GetGeometry();
  const BorderParams lineParams = GetBorderParams(&wrapper.GetElement(), false);
  for (const auto& [a, b] : geometry.segments) {
    const int c0 = grid.ColumnOf(a.x);
    const int c1 = grid.ColumnOf(b.x);
    const int r0 = grid.RowOf(a.y);
    const int r1 = grid.RowOf(b.y);
    // An end on no grid line gives -1, and one such end is enough to leave the segment out.
    if (c0 < 0 || c1 < 0 || r0 < 0 || r1 < 0) continue;
    const float x0 = grid.ColumnX(c0);
    const float x1 = grid.ColumnX(c1);
    const float y0 = grid.RowY(r0);
    const float y1 = grid.RowY(r1);
    // From here only grid coordinates are used: with a column at 100, an end at x 101.5 is stored
    // as 100, which the exact comparison in the queries needs.
    Border border{wrapper.ordinal, lineParams, 0, 0, 0};
    if (x0 != x1) {
      border.position = y0;
      border.start = std::min(x0, x1);
      border.end = std::max(x0, x1);
      horizontal_.insert(border);
    } else {
      border.position = x0;
      border.start = std::min(y0, y1);
      border.end = std::max(y0, y1);
      vertical_.insert(border);
    }
  }
  for (const auto* rects : {&geometry.fillRects, &geometry.strokeRects}) {
    for (const auto& rect : *rects) {
      AddRectBorders(wrapper, grid, rect.left, std::max(rect.top, rect.bottom), rect.right,
                     std::min(rect.top, rect.bottom));
    }
  }
}

// Expects top as the larger y, which the caller arranges. An edge is added when its own line and
// both of its ends are on the grid, so a rectangle whose right side is off the grid can still give
// its left border. The zeros standing in for missing lines never reach a border.
void TableBorders::AddRectBorders(const VectorImageWrapper& wrapper, const TableGrid& grid, float left, float top,
                                  float right, float bottom) {
  const int lc = grid.ColumnOf(left);
  const int rc = grid.ColumnOf(right);
  const int tr = grid.RowOf(top);
  const int br = grid.RowOf(bottom);
  const float l = lc >= 0 ? grid.ColumnX(lc) : 0;
  const float r = rc >= 0 ? grid.ColumnX(rc) : 0;
  const float t = tr >= 0 ? grid.RowY(tr) : 0;
  const float b = br >= 0 ? grid.RowY(br) : 0;
  const BorderParams params = GetBorderParams(&wrapper.GetElement(), false);
  const int ordinal = wrapper.ordinal;
  if (lc >= 0 && tr >= 0 && br >= 0) vertical_.insert({ordinal, params, l, std::min(t, b), std::max(t, b)});
  if (rc >= 0 && tr >= 0 && br >= 0) vertical_.insert({ordinal, params, r, std::min(t, b), std::max(t, b)});
  if (br >= 0 && lc >= 0 && rc >= 0) horizontal_.insert({ordinal, params, b, std::min(l, r), std::max(l, r)});
  if (tr >= 0 && lc >= 0 && rc >= 0) horizontal_.insert({ordinal, params, t, std::min(l, r), std::max(l, r)});

  // The grid lines inside a non-zero winding fill are drawn by it as well.
  const std::int32_t kind = wrapper.GetElement().GetPaintKind();
  if (kind != EPK_Fill && kind != EPK_FillStroke && kind != EPK_CloseFillStroke) return;
  if (lc < 0 || rc < 0 || tr < 0 || br < 0) return;
  const BorderParams fillParams = GetBorderParams(&wrapper.GetElement(), true);
  const auto addRun = [&](auto& set, float position, float a, float z) {
    // A run that opens on the last node of the walk has no length and is dropped here.
    if (a != z) set.insert(Border{ordinal, fillParams, position, std::min(a, z), std::max(a, z)});
  };
  // Each inner column is walked from the top row down. A run opens at a node with a line going
  // down and closes at the first node that isn't empty and lacks one; empty nodes neither open nor
  // close it. With lines going down from rows 4 and 3 but not from row 2, the border reaches from
  // row 4 to row 2.
  for (int c = lc + 1; c < rc; ++c) {
    int runStart = -1;
    for (int row = tr; row >= br; --row) {
      const TableGridNode& node = grid.Node(row, c);
      if (TableGrid::IsEmpty(node)) continue;
      if (TableGrid::HasSide(node, 3)) {
        if (runStart < 0) runStart = row;
      } else if (runStart >= 0) {
        addRun(vertical_, grid.ColumnX(c), grid.RowY(runStart), grid.RowY(row));
        runStart = -1;
      }
    }
    if (runStart >= 0) addRun(vertical_, grid.ColumnX(c), grid.RowY(runStart), grid.RowY(br));
  }
  // The same walk along each inner row, from left to right, following the lines that leave to the
  // right.
  for (int row = br + 1; row < tr; ++row) {
    int runStart = -1;
    for (int c = lc; c <= rc; ++c) {
      const TableGridNode& node = grid.Node(row, c);
      if (TableGrid::IsEmpty(node)) continue;
      if (TableGrid::HasSide(node, 1)) {
        if (runStart < 0) runStart = c;
      } else if (runStart >= 0) {
        addRun(horizontal_, grid.RowY(row), grid.ColumnX(runStart), grid.ColumnX(c));
        runStart = -1;
      }
    }
    if (runStart >= 0) addRun(horizontal_, grid.RowY(row), grid.ColumnX(runStart), grid.ColumnX(rc));
  }
}

// The position is an x here and the range runs in y; for horizontal segments it is the reverse.
std::vector<Border> TableBorders::GetVerticalSegments(float position, float from, float to) const {
  return GetSegments(vertical_, position, from, to);
}

std::vector<Border> TableBorders::GetHorizontalSegments(float position, float from, float to) const {
  return GetSegments(horizontal_, position, from, to);
}

// Ends are compared exactly, which works because neighbouring pieces share copied coordinates and
// not computed ones.
void TableBorders::FillGaps(std::vector<Border>& segments, float position, float from, float to) {
  if (segments.empty()) {
    segments.push_back(Filler(position, from, to));
    return;
  }
  if (segments.front().start != from) segments.insert(segments.begin(), Filler(position, from, segments.front().start));
  for (std::size_t i = 0; i + 1 < segments.size();) {
    Border& first = segments[i];
    const Border& next = segments[i + 1];
    if (first.end != next.start) {
      segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(i) + 1, Filler(position, first.end, next.start));
      ++i;
    } else if (LookTheSame(first.params, next.params)) {
      first.end = next.end;
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
  if (segments.back().end != to) segments.push_back(Filler(position, segments.back().end, to));
}

}  // namespace Core
