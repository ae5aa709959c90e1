/*
 * Paints a linear gradient as rows of premultiplied pixels. The constructor folds brush transform,
 * placement and end points into one matrix from pixel to parameter t; GetSpan steps t along a row
 * and looks up colours.
 */
#include "software/sw_linear_gradient_color_source.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "pixels/pixel_helpers.h"
#include "types/float_math.h"

namespace Graphics {

// A side that is not extended gets colour 0, transparent black; the brush's opacity is already in
// both end colours.
SwLinearGradientColorSource::SwLinearGradientColorSource(std::shared_ptr<GradientBrush> brush,
                                                         const LinearGradient& gradient, const Matrix& placement)
    : brush_(std::move(brush)),
      colors_(gradient.GetGradientStopCollection()),
      weight_(OpacityWeight(brush_->GetOpacity())),
      startColor_(gradient.IsExtendStart() ? ScalePixel(colors_.GetPremultipliedColor(0.0f), weight_) : 0u),
      endColor_(gradient.IsExtendEnd() ? ScalePixel(colors_.GetPremultipliedColor(1.0f), weight_) : 0u) {
  const Point<float>& start = gradient.GetStartPoint();
  const Point<float>& end = gradient.GetEndPoint();
  if (start == end) {
    degenerate_ = true;
    return;
  }
  // Brush space to pixel space: the brush transform, then back through the placement.
  const Matrix u = placement.GetInverse() * brush_->GetTransform();
  const Point<float> s = u.TransformPoint(start);
  const Point<float> e = u.TransformPoint(end);
  const float angle = -FloatMath::Atan2(e.y - s.y, e.x - s.x);
  const float cosine = FloatMath::Cos(angle);
  const float sine = FloatMath::Sin(angle);
  // Start goes to the origin and the line onto the positive x axis, so x alone measures distance
  // along it.
  const Matrix q = Matrix(cosine, sine, -sine, cosine, 0.0f, 0.0f) * Matrix(1.0f, 0.0f, 0.0f, 1.0f, -s.x, -s.y);
  const float length = FloatMath::Abs(q.TransformPoint(e).x);
  // Written negated so that a NaN length is caught too.
  if (!(length > 0.0f) || !std::isfinite(length)) {
    // A transform that collapses or loses the line leaves the gradient out.
    degenerate_ = true;
    return;
  }
  // From (10, 0) to (30, 0), a is 0.05 and e is -0.5: pixel x = 15 gives t = 0.25.
  parameter_ = Matrix(1.0f / length, 0.0f, 0.0f, 1.0f / length, 0.0f, 0.0f) * q;
}

void SwLinearGradientColorSource::GetSpan(int x0, int x1, int y, std::uint32_t* out) {
  if (x1 <= x0) return;
  if (degenerate_) {
    std::memset(out, 0, static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
    return;
  }
  float t = parameter_.c * static_cast<float>(y) + parameter_.a * static_cast<float>(x0) + parameter_.e;
  for (int x = x0; x < x1; ++x) {
    // Strict comparisons: t of exactly 0 or 1 takes the stops' colour even without extension.
    if (t < 0.0f) {
      *out++ = startColor_;
    } else if (t > 1.0f) {
      *out++ = endColor_;
    } else {
      *out++ = ScalePixel(colors_.GetPremultipliedColor(t), weight_);
    }
    t += parameter_.a;
  }
}

}  // namespace Graphics
