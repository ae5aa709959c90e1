#pragma once
// The "y" path element.
#include "core/content/elements/path_leaf.h"

namespace Core {

// The curve whose second control point is its end point: x1 y1 x3 y3 y.
class CPE_Y_Curve : public CPath_Leaf<CPE_Y_Curve, 4> {
 public:
  CPE_Y_Curve(float x1, float y1, float x3, float y3) {
    values_[0] = x1, values_[1] = y1, values_[2] = x3, values_[3] = y3;
  }
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  void CollectPoints(std::vector<Math::Point>& points) const override;
};

}  // namespace Core
