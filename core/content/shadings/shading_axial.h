#pragma once
// Axial shading (ShadingType 2): colours along the axis from (x0, y0) to (x1, y1), as a linear
// gradient whose stops follow the zoom: one stop per device pixel of the axis, at least 0.001
// of the axis apart, so a brush made at a higher zoom has more stops (at most 1001). Brushes
// whose stops lie equally far apart share them.
#include <memory>

#include "common/math/matrix.h"
#include "core/content/shadings/gradient_stops_cache.h"
#include "core/content/shadings/shading.h"
#include "core/content/shadings/shading_color_function.h"

namespace Core {

class ShadingAxial : public Shading {
 public:
  ShadingAxial() = default;
  ~ShadingAxial() override;

  std::int32_t GetShadingType() const override { return 2; }

  const Math::Matrix& GetAxisMatrix() const { return axis_; }
  float GetDomainStart() const { return t0_; }
  float GetDomainEnd() const { return t1_; }
  bool IsExtendStart() const { return extendStart_; }
  bool IsExtendEnd() const { return extendEnd_; }
  const ShadingColorFunction& GetColorFunction() const { return function_; }
  // Opaque 0xFFRRGGBB at the function parameter `s`.
  std::uint32_t GetColorAt(float s) const;

 protected:
  // Raises "Error while loading shading" without Coords or Function.
  void DoLoad(const PDFObject& object, Repository* repository) override;
  void DoUnload() override;
  std::shared_ptr<Graphics::Brush> MakeBrush(const DrawContext& context, float smoothness) override;

 private:
  Math::Matrix axis_;
  float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  float t0_ = 0, t1_ = 1;
  bool extendStart_ = false, extendEnd_ = false;
  ShadingColorFunction function_;
  GradientStopsCache stops_;
};

}  // namespace Core
