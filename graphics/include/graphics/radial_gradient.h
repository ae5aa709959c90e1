#pragma once
// A gradient whose colour runs from the circle around the start point with the start radius to
// the circle around the end point with the end radius. With one centre and a radius, the start
// circle is the centre itself (radius 0).

#include "graphics/linear_gradient_base.h"

namespace Graphics {

class RadialGradient : public LinearGradientBase {
 public:
  // The start colour at 0 and the end colour at 1.
  RadialGradient(const Color& startColor, const Color& endColor, const Point<float>& center, float radius);
  RadialGradient(const GradientStop* stops, unsigned int count, const Point<float>& center, float radius);
  RadialGradient(const Color& startColor, const Color& endColor, const Point<float>& startCenter, float startRadius,
                 const Point<float>& endCenter, float endRadius);
  RadialGradient(const GradientStop* stops, unsigned int count, const Point<float>& startCenter, float startRadius,
                 const Point<float>& endCenter, float endRadius);
  // Shares `stops` (with other gradients too), which nobody changes afterwards.
  RadialGradient(std::shared_ptr<GradientStopCollection> stops, const Point<float>& startCenter, float startRadius,
                 const Point<float>& endCenter, float endRadius);
  RadialGradient(const RadialGradient&) = default;
  RadialGradient& operator=(const RadialGradient&) = default;
  ~RadialGradient() override;

  Type::Enum GetType() const override { return Type::Radial; }

  void SetStartRadius(float radius) { startRadius_ = radius; }
  float GetStartRadius() const { return startRadius_; }
  void SetEndRadius(float radius) { endRadius_ = radius; }
  float GetEndRadius() const { return endRadius_; }

 protected:
  // One centre: the start circle is the centre itself (radius 0).
  RadialGradient(std::shared_ptr<GradientStopCollection> stops, const Point<float>& center, float radius);

 private:
  float startRadius_;
  float endRadius_;
};

}  // namespace Graphics
