#pragma once
// The "c" path element: a cubic Bezier curve with both control points.
#include "core/content/elements/path_leaf.h"

namespace Core {

class CPE_C_Curve : public CPath_Leaf<CPE_C_Curve, 6> {
 public:
  CPE_C_Curve(float x1, float y1, float x2, float y2, float x3, float y3) {
    values_[0] = x1, values_[1] = y1, values_[2] = x2, values_[3] = y2, values_[4] = x3, values_[5] = y3;
  }
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  void CollectPoints(std::vector<Math::Point>& points) const override;
};

}  // namespace Core
