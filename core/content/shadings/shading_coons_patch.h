#pragma once
// Coons patch mesh (ShadingType 6): twelve boundary points a patch; the four inner points are
// computed from the boundary. A patch with flag 1, 2 or 3 continues an edge of the previous one.
#include "core/content/shadings/shading_patch.h"

namespace Core {

class ShadingCoonsPatch : public ShadingPatch {
 public:
  ShadingCoonsPatch() = default;
  ~ShadingCoonsPatch() override;

  std::int32_t GetShadingType() const override { return 6; }

 protected:
  bool HasInnerPoints() const override { return false; }
};

}  // namespace Core
