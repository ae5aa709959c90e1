#pragma once
// A gradient whose colour runs from the start point to the end point.

#include "graphics/linear_gradient_base.h"

namespace Graphics {

class LinearGradient : public LinearGradientBase {
 public:
  LinearGradient(const LinearGradient&) = default;
  LinearGradient& operator=(const LinearGradient&) = default;
  ~LinearGradient() override;

  Type::Enum GetType() const override { return Type::Linear; }

 protected:
  LinearGradient(std::shared_ptr<GradientStopCollection> stops, const Point<float>& startPoint,
                 const Point<float>& endPoint);
};

}  // namespace Graphics
