#pragma once
// The "h" path element: closes the current subpath.
#include "core/content/elements/path_leaf.h"

namespace Core {

class CPE_Closer : public CPath_Leaf<CPE_Closer, 0> {
 public:
  CPE_Closer() = default;
  void AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const override;
  void Write(OutputBuffer& out) const override;
  void Accept(BaseVectorVisitor& visitor) const override;
  void CollectPoints(std::vector<Math::Point>&) const override {}
};

}  // namespace Core
