#pragma once
// The "l" path element: a straight segment to a point.
#include "core/content/elements/path_leaf.h"

namespace Core {

class CPE_Line : public CPath_Leaf<CPE_Line, 2> {
 public:
  CPE_Line(float x, float y) { values_[0] = x, values_[1] = y; }
  float GetX() const { return values_[0]; }
  float GetY() const { return values_[1]; }
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  void CollectPoints(std::vector<Math::Point>& points) const override;
};

}  // namespace Core
