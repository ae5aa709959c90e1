#pragma once
// A gradient whose colour runs from the start point to the end point.

#include "graphics/linear_gradient_base.h"

namespace Graphics {

class LinearGradient : public LinearGradientBase {
 public:
  // The start colour at 0 and the end colour at 1.
  LinearGradient(const Color& startColor, const Color& endColor, const Point<float>& startPoint,
                 const Point<float>& endPoint);
  LinearGradient(const GradientStop* stops, unsigned int count, const Point<float>& startPoint,
                 const Point<float>& endPoint);
  // Shares `stops` (with other gradients too), which nobody changes afterwards.
  LinearGradient(std::shared_ptr<GradientStopCollection> stops, const Point<float>& startPoint,
                 const Point<float>& endPoint);
  LinearGradient(const LinearGradient&) = default;
  LinearGradient& operator=(const LinearGradient&) = default;
  ~LinearGradient() override;

  Type::Enum GetType() const override { return Type::Linear; }
};

}  // namespace Graphics
