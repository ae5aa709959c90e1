/*
 * Each segment, lone point and rectangle becomes a list of its own, and every point carries the
 * identifier of the one drawing. Sides here are numbered left 0, right 1, up 2, down 3, unlike the
 * order used for cell borders.
 */
#include "core/analysis/tables/grid_points.h"

#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/vector_image.h"

namespace Core {

void CollectGridPoints(const VectorImageWrapper& wrapper, std::vector<GridPointList>& lists) {
  const ElementIds id{ElementIdOf(&wrapper.GetElement())};
  const auto sides = [](std::initializer_list<int> list) {
    GridSides bits;
    for (const int side : list) bits.set(side);
    return bits;
  };
  const VectorImageGeometry& geometry = wrapper.GetGeometry();
  for (const auto& [a, b] : geometry.segments) {
    // From (10, 5) to (50, 5) the first end gets side 1 and the second side 0. Ends whose y
    // differs at all are linked by sides 2 and 3.
    if (a.y == b.y) {
      lists.push_back({{a, id, sides({a.x > b.x ? 0 : 1})}, {b, id, sides({a.x > b.x ? 1 : 0})}});
    } else {
      lists.push_back({{a, id, sides({a.y > b.y ? 3 : 2})}, {b, id, sides({a.y > b.y ? 2 : 3})}});
    }
  }
  for (const auto& point : geometry.points) lists.push_back({{point, id, GridSides()}});
  for (const auto* rects : {&geometry.fillRects, &geometry.strokeRects}) {
    for (const auto& r : *rects) {
      lists.push_back({{r.GetTopLeft(), id, sides({1, 3})},
                       {r.GetTopRight(), id, sides({0, 3})},
                       {r.GetBottomRight(), id, sides({0, 2})},
                       {r.GetBottomLeft(), id, sides({1, 2})}});
    }
  }
}

}  // namespace Core
