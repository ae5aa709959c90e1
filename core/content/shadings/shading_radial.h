#pragma once
// Radial shading (ShadingType 3): colours from the start circle (x0, y0, r0) to the end circle
// (x1, y1, r1), as a radial gradient of 512 stops whatever the zoom, which all its brushes share.
#include <memory>

#include "core/content/shadings/gradient_stops_cache.h"
#include "core/content/shadings/shading.h"
#include "core/content/shadings/shading_color_function.h"

namespace Core {

class ShadingRadial : public Shading {
 public:
  static constexpr int kStops = 512;

  ShadingRadial() = default;
  ~ShadingRadial() override;

  std::int32_t GetShadingType() const override { return 3; }
  std::uint32_t GetColorAt(float s) const;

 protected:
  // Raises "Error while loading shading" without Coords or Function.
  void DoLoad(const PDFObject& object, Repository* repository) override;
  void DoUnload() override;
  std::shared_ptr<Graphics::Brush> MakeBrush(const DrawContext& context, float smoothness) override;

 private:
  float x0_ = 0, y0_ = 0, r0_ = 0, x1_ = 0, y1_ = 0, r1_ = 0;
  float t0_ = 0, t1_ = 1;
  bool extendStart_ = false, extendEnd_ = false;
  ShadingColorFunction function_;
  GradientStopsCache stops_;
};

}  // namespace Core
