#pragma once
// The colours of a linear gradient along the line from its start to its end point, both mapped
// into pixel space: the parameter t of a pixel is its position along that line (0 at the start,
// 1 at the end), stepped by one addition per pixel. Before the start and past the end the
// extended end colours, or transparency.

#include <memory>

#include "gradients/gradient_sampler.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/matrix.h"
#include "software/sw_color_source.h"

namespace Graphics {

class SwLinearGradientColorSource : public SwColorSource {
 public:
  // `placement` maps the pixel space of the span to the space in which the brush transform
  // applies.
  SwLinearGradientColorSource(std::shared_ptr<GradientBrush> brush, const LinearGradient& gradient,
                              const Matrix& placement);
  void GetSpan(int x0, int x1, int y, std::uint32_t* out) override;

 private:
  std::shared_ptr<GradientBrush> brush_;
  GradientSampler colors_;
  bool degenerate_ = false;
  std::uint32_t weight_;
  std::uint32_t startColor_;
  std::uint32_t endColor_;
  Matrix parameter_;
};

}  // namespace Graphics
