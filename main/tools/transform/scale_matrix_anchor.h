#pragma once
// A handle that resizes an object's matrix from one of the eight outline positions: corners scale
// proportionally along the object's own vertical axis, edges stretch one axis. Each drag step starts
// again from the matrix at the press, so the result depends only on the pointer's position. There is
// no minimum size: dragging past the opposite side mirrors the object.

#include "main/tools/transform/anchor.h"

namespace Tools {

class ScaleMatrixAnchor : public Anchor {
 public:
  // `target` is the transformer's working matrix.
  ScaleMatrixAnchor(int kind, Math::Matrix* target) : Anchor(kind), target_(target) {}

  int HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const override;
  int Press(const Math::Point& point, const Math::Matrix& view, float angle) override;
  void Drag(const Math::Point& point) override;
  void Paint(Graphics::RenderTarget& target, std::uint32_t color, const Math::Matrix& view, float angle) override;

 protected:
  // `inverseStart` maps page space into the object's unit space at the press.
  virtual void ApplyDrag(const Math::Point& point, const Math::Matrix& inverseStart);
  Math::Matrix& Target() { return *target_; }
  const Math::Matrix& GetStartMatrix() const { return start_; }
  const Math::Point& GetPressPosition() const { return pressPosition_; }

 private:
  Math::Matrix* target_;
  Math::Matrix start_;
  Math::Point pressPosition_;
};

}  // namespace Tools
