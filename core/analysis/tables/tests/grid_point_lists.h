#pragma once
// Point lists for the line-grid tests, as table search makes them from drawings: segments with the
// side toward the other end at each end, rectangles with the sides of their edges at the corners.

#include <initializer_list>

#include "core/analysis/tables/table_grid.h"

namespace Core::AnalysisTest {

inline GridSides S(std::initializer_list<int> sides) {
  GridSides bits;
  for (const int s : sides) bits.set(s);
  return bits;
}

inline GridPoint P(float x, float y, GridSides sides, ElementId id) { return {Math::Point(x, y), {id}, sides}; }

inline GridPointList Segment(float x1, float y1, float x2, float y2, ElementId id) {
  if (y1 == y2) return {P(x1, y1, S({x1 > x2 ? 0 : 1}), id), P(x2, y2, S({x1 > x2 ? 1 : 0}), id)};
  return {P(x1, y1, S({y1 > y2 ? 3 : 2}), id), P(x2, y2, S({y1 > y2 ? 2 : 3}), id)};
}

inline GridPointList Rect(float left, float bottom, float right, float top, ElementId id) {
  return {P(left, top, S({1, 3}), id), P(right, top, S({0, 3}), id), P(right, bottom, S({0, 2}), id),
          P(left, bottom, S({1, 2}), id)};
}

}  // namespace Core::AnalysisTest
