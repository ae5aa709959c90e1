#pragma once
// The colours of a two-circle radial gradient. In the normalised space of the filler (the start
// centre at the origin, lengths in units of the radius difference) a point p lies on the circle
// of parameter t when |p + t (A, B)|^2 = (R + t)^2; each pixel solves that quadratic, stepping
// its coefficients by three additions per pixel.

#include <cstdint>
#include <memory>

#include "gradients/gradient_sampler.h"
#include "graphics/gradient_brush.h"
#include "graphics/matrix.h"
#include "graphics/radial_gradient.h"
#include "software/sw_color_source.h"

namespace Graphics {

struct RadialGradientFiller {
  Matrix m;  // pixel space to normalised gradient space
  float dr = 0.0f;  // end radius - start radius; 0 draws nothing
  float a = 0.0f;  // (x0 - x1) / dr
  float b = 0.0f;  // (y0 - y1) / dr
  float r = 0.0f;  // r0 / dr
  float r2 = 0.0f;  // r * r
  float g4 = 0.0f;  // 4 (a^2 + b^2 - 1)
  float inverse2g = 0.0f;  // 1 / (2 (a^2 + b^2 - 1))
  float dO = 0.0f;  // change of the linear coefficient per pixel in x
  std::uint32_t startColor = 0;
  std::uint32_t endColor = 0;
  std::shared_ptr<GradientSampler> colors;
  std::uint32_t weight = 256;
};

// `u` maps gradient space to pixel space.
void PrepareRadialGradient(RadialGradientFiller& filler, const Matrix& u, float opacity,
                           const RadialGradient& gradient);
void EvaluateRadialGradientSpan(std::uint32_t* out, const RadialGradientFiller& filler, int x0, int x1, int y);

class SwRadialGradientColorSource : public SwColorSource {
 public:
  SwRadialGradientColorSource(const GradientBrush& brush, const RadialGradient& gradient, const Matrix& placement);
  void GetSpan(int x0, int x1, int y, std::uint32_t* out) override;

 private:
  std::shared_ptr<RadialGradientFiller> filler_;
};

}  // namespace Graphics
