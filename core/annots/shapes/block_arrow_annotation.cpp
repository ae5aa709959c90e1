/*
 * Stretches the outline like any other polyline, then slides the vertices of the head's base along
 * the arrow's axis, so that stretching the frame does not stretch the head.
 */
#include "core/annots/shapes/block_arrow_annotation.h"

#include <algorithm>

namespace Core {

BlockArrowAnnotation::BlockArrowAnnotation(Repository* repository) : PolylineAnnotation(repository) {}

BlockArrowAnnotation::BlockArrowAnnotation(Repository* repository, std::vector<Math::Point> vertices)
    : PolylineAnnotation(repository, std::move(vertices)) {}

std::shared_ptr<BlockArrowAnnotation> BlockArrowAnnotation::CreateBlockArrow(Repository* repository,
                                                                             const std::vector<Math::Point>& vertices) {
  auto arrow = std::make_shared<BlockArrowAnnotation>(repository, vertices);
  PrepareShape(*arrow, L"Block Arrow");
  return arrow;
}

void BlockArrowAnnotation::FitVertices(const Math::Rectangle& frame) {
  // This must come first: the axis, the tip and the direction are all read from the fitted points.
  PolylineAnnotation::FitVertices(frame);
  std::vector<Math::Point>& vertices = Vertices();
  if (vertices.size() < 6) return;
  const float head = 0.5f * std::min(frame.GetWidth(), frame.GetHeight());
  const bool alongX = vertices[0].x != vertices[1].x;
  const auto axis = [alongX](Math::Point& point) -> float& { return alongX ? point.x : point.y; };
  const float tip = axis(vertices[3]);
  // The head reaches back from the tip towards vertex 1. In a frame 100 by 40 the head is 20: a
  // tip at 100 puts the base at 80, a tip at 0 puts it at 20.
  const float base = tip > axis(vertices[1]) ? tip - head : tip + head;
  for (const std::size_t index : {1u, 2u, 4u, 5u}) axis(vertices[index]) = base;
}

}  // namespace Core
