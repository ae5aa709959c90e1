#pragma once
// Tensor-product patch mesh (ShadingType 7): as the Coons mesh, with the four inner points read
// from the data after the boundary.
#include "core/content/shadings/shading_patch.h"

namespace Core {

class ShadingTensorPatch : public ShadingPatch {
 public:
  ShadingTensorPatch() = default;
  ~ShadingTensorPatch() override;

  std::int32_t GetShadingType() const override { return 7; }

 protected:
  bool HasInnerPoints() const override { return true; }
};

}  // namespace Core
