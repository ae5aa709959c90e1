#pragma once
// The "re" path element: a closed rectangle, snapped to device pixels when drawn.
#include "core/content/elements/path_leaf.h"

namespace Core {

class CPE_Rect : public CPath_Leaf<CPE_Rect, 4> {
 public:
  CPE_Rect(float x, float y, float width, float height) {
    values_[0] = x, values_[1] = y, values_[2] = width, values_[3] = height;
  }
  float GetX() const { return values_[0]; }
  float GetY() const { return values_[1]; }
  float GetWidth() const { return values_[2]; }
  float GetHeight() const { return values_[3]; }
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  // All four corners, so that a rotated rectangle is measured whole.
  void CollectPoints(std::vector<Math::Point>& points) const override;
};

}  // namespace Core
