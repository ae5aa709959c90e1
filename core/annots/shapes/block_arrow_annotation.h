#pragma once
// The block arrow: a polyline of (at least) six vertices whose head keeps its length, half the
// frame's shorter side, however the frame is stretched. Vertex 3 is the tip; vertices 1, 2, 4 and
// 5 lie on the head's base; the axis is x when vertices 0 and 1 differ in x, else y. A list too
// short for a head is drawn as it is.

#include <memory>
#include <vector>

#include "core/annots/shapes/polyline_annotation.h"

namespace Core {

class BlockArrowAnnotation : public PolylineAnnotation {
 public:
  explicit BlockArrowAnnotation(Repository* repository);
  BlockArrowAnnotation(Repository* repository, std::vector<Math::Point> vertices);
  // Subject "Block Arrow" whatever the count.
  static std::shared_ptr<BlockArrowAnnotation> CreateBlockArrow(Repository* repository,
                                                                const std::vector<Math::Point>& vertices);

 protected:
  void FitVertices(const Math::Rectangle& frame) override;
};

}  // namespace Core
