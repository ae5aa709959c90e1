#pragma once
// The "v" path element.
#include "core/content/elements/path_leaf.h"

namespace Core {

// The curve whose first control point is the current point: x2 y2 x3 y3 v.
class CPE_V_Curve : public CPath_Leaf<CPE_V_Curve, 4> {
 public:
  CPE_V_Curve(float x2, float y2, float x3, float y3) {
    values_[0] = x2, values_[1] = y2, values_[2] = x3, values_[3] = y3;
  }
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  void CollectPoints(std::vector<Math::Point>& points) const override;
};

}  // namespace Core
