/*
 * Finds a pixel's gradient parameter by solving a quadratic and turns it into a premultiplied
 * colour scaled by the opacity. PrepareRadialGradient must fill the filler before
 * EvaluateRadialGradientSpan reads it; the colour source does so in its constructor, and its spans
 * then only read the filler.
 */
#include "software/sw_radial_gradient_color_source.h"

#include <cmath>
#include <cstring>

#include "pixels/pixel_helpers.h"

namespace Graphics {

void PrepareRadialGradient(RadialGradientFiller& filler, const Matrix& u, float opacity,
                           const RadialGradient& gradient) {
  filler.colors = std::make_shared<GradientSampler>(gradient.GetGradientStopCollection());
  filler.weight = OpacityWeight(opacity);
  filler.startColor =
      gradient.IsExtendStart() ? ScalePixel(filler.colors->GetPremultipliedColor(0.0f), filler.weight) : 0u;
  filler.endColor = gradient.IsExtendEnd() ? ScalePixel(filler.colors->GetPremultipliedColor(1.0f), filler.weight) : 0u;
  const Point<float>& c0 = gradient.GetStartPoint();
  const Point<float>& c1 = gradient.GetEndPoint();
  const float r0 = gradient.GetStartRadius();
  filler.dr = gradient.GetEndRadius() - r0;
  // With equal radii the remaining terms stay unset, since they come from divisions by dr; the
  // evaluation tests dr first and writes transparent pixels.
  if (filler.dr == 0.0f) return;
  filler.a = (c0.x - c1.x) / filler.dr;
  filler.b = (c0.y - c1.y) / filler.dr;
  filler.r = r0 / filler.dr;
  filler.r2 = filler.r * filler.r;
  const float g = filler.a * filler.a + filler.b * filler.b - 1.0f;
  filler.g4 = 4.0f * g;
  filler.inverse2g = 1.0f / (2.0f * g);
  const float k = 1.0f / filler.dr;
  // The right factor applies first: pixel to gradient space, then the start centre to the origin,
  // then the division by dr.
  filler.m = Matrix(k, 0.0f, 0.0f, k, 0.0f, 0.0f) * (Matrix(1.0f, 0.0f, 0.0f, 1.0f, -c0.x, -c0.y) * u.GetInverse());
  filler.dO = 2.0f * (filler.a * filler.m.a + filler.b * filler.m.b);
}

void EvaluateRadialGradientSpan(std::uint32_t* out, const RadialGradientFiller& f, int x0, int x1, int y) {
  // An empty span must leave here: a negative length cast to size_t would make memset run far past
  // the buffer.
  if (x1 <= x0) return;
  if (f.dr == 0.0f) {
    std::memset(out, 0, static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
    return;
  }
  const float fy = static_cast<float>(y);
  const float fx = static_cast<float>(x0);
  float px = f.m.c * fy + f.m.a * fx + f.m.e;
  float py = f.m.d * fy + f.m.b * fx + f.m.f;
  float o = 2.0f * (f.b * py + f.a * px - f.r);
  for (int x = x0; x < x1; ++x, ++out) {
    const float v = px * px + py * py - f.r2;
    float r;
    float t;
    bool solved = true;
    // With g4 zero the squared term vanishes and inverse2g is not finite, so the linear equation
    // in the else branch is solved instead.
    if (f.g4 != 0.0f) {
      const float d = o * o - f.g4 * v;
      if (d > 0.0f) {
        const float s = std::sqrt(d);
        r = (s - o) * f.inverse2g;
        t = (-o - s) * f.inverse2g;
      } else if (d == 0.0f) {
        r = t = -o * f.inverse2g;
      } else {
        solved = false;  // no circle passes through the pixel
        r = t = 0.0f;
      }
    } else {
      r = t = -v / o;
    }
    if (!solved) {
      *out = 0;
    } else {
      // The first root counts when it lies in 0 to 1, otherwise the second decides. For concentric
      // circles of radii 0 and 10, at distance 5, v is 0.25, o is 0 and d is 1, so r is -0.5 and t
      // is 0.5, the colour half way.
      const float u = r < 0.0f || r > 1.0f ? t : r;
      if (u < 0.0f) {
        *out = f.startColor;
      } else if (u > 1.0f) {
        *out = f.endColor;
      } else {
        *out = ScalePixel(f.colors->GetPremultipliedColor(u), f.weight);
      }
    }
    // Unsolved pixels step too, or those after them would be evaluated at the wrong place.
    o += f.dO;
    px += f.m.a;
    py += f.m.b;
  }
}

SwRadialGradientColorSource::SwRadialGradientColorSource(const GradientBrush& brush, const RadialGradient& gradient,
                                                         const Matrix& placement)
    : filler_(std::make_shared<RadialGradientFiller>()) {
  const Matrix u = placement.IsIdentity() ? brush.GetTransform() : placement.GetInverse() * brush.GetTransform();
  PrepareRadialGradient(*filler_, u, brush.GetOpacity(), gradient);
}

void SwRadialGradientColorSource::GetSpan(int x0, int x1, int y, std::uint32_t* out) {
  EvaluateRadialGradientSpan(out, *filler_, x0, x1, y);
}

}  // namespace Graphics
