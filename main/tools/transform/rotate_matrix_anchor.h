#pragma once
// A resize handle that also turns the object: pressed in the outer third of its square it rotates
// the matrix about the object's centre so that the handle follows the pointer's direction.

#include "main/tools/transform/scale_matrix_anchor.h"

namespace Tools {

class RotateMatrixAnchor : public ScaleMatrixAnchor {
 public:
  using ScaleMatrixAnchor::ScaleMatrixAnchor;

  int HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const override;
  int Press(const Math::Point& point, const Math::Matrix& view, float angle) override;
  void Release() override;
  bool IsRotating() const override { return rotating_; }

 protected:
  void ApplyDrag(const Math::Point& point, const Math::Matrix& inverseStart) override;

 private:
  bool rotating_ = false;
};

}  // namespace Tools
