#pragma once
// A handle on a free point of an object (an end point of a line): its inner zone moves the point,
// its rim turns the object. The transformer does the turning; the anchor only follows the pointer.

#include "main/tools/transform/anchor.h"

namespace Tools {

class PointAnchor : public Anchor {
 public:
  explicit PointAnchor(const Math::Point& position) : Anchor(kFreePoint) { SetPosition(position); }

  int HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const override {
    return HitPoint(point, view, angle);
  }
  int Press(const Math::Point& point, const Math::Matrix& view, float angle) override;
  void Drag(const Math::Point& point) override {
    if (IsPressed() && !rotating_) SetPosition(point);
  }
  void Release() override {
    Anchor::Release();
    rotating_ = false;
  }
  bool IsRotating() const override { return rotating_; }
  void Paint(Graphics::RenderTarget& target, std::uint32_t color, const Math::Matrix& view, float angle) override {
    PaintSquare(target, color, view, angle, true);
  }

 private:
  bool rotating_ = false;
};

}  // namespace Tools
