// The pixel area of a layer or paint pass, as the back ends compute it when they open one.
#include <cmath>
#include <utility>

#include "geometry/transformed_bound.h"
#include "graphics/rect.h"
#include "types/float_math.h"

namespace Graphics {

namespace {
using FloatMath::RoundHalfEven;

// x minus its nearest integer (halves to even), except that a result of exactly +0.5 becomes
// -0.5 and one of -0.5 becomes +0.5.
float Frac(float x) {
  const float rest = x - RoundHalfEven(x);
  if (rest == 0.5f) return -0.5f;
  if (rest == -0.5f) return 0.5f;
  return rest;
}

struct Axis {
  int origin;
  int extent;
  float offset;
};

// One direction: `e` the transform's translation, `low` the lower edge of the widened bound,
// `extent` its size in pixels, `available` the target's size.
Axis PlaceAxis(float e, float low, int extent, int available) {
  Axis axis{0, extent, 0.0f};
  if (available < extent) {
    axis.extent = available;
    axis.offset = e - Frac(e);
    return axis;
  }
  axis.offset = Frac(e + low) - low;
  axis.origin = FloatMath::SaturatedInt(RoundHalfEven(e - axis.offset));
  if (e < axis.offset) {
    axis.extent = extent + axis.origin;
    axis.offset = e;
    axis.origin = 0;
  }
  return axis;
}
}  // namespace

template <>
PixelArea Rect<float>::GetPixelBound(const Size<int>& targetSize, const Matrix& transform) const {
  const Matrix linear(transform.a, transform.b, transform.c, transform.d, 0.0f, 0.0f);
  Rect<float> bound = GetTransformedBound(linear, *this);
  if (bound.left > bound.right) std::swap(bound.left, bound.right);
  if (bound.top > bound.bottom) std::swap(bound.top, bound.bottom);
  bound.left -= 1.0f;
  bound.top -= 1.0f;
  bound.right += 1.0f;
  bound.bottom += 1.0f;

  const int width = FloatMath::SaturatedInt(RoundHalfEven(std::fabs(std::ceil(bound.right - bound.left))));
  const int height = FloatMath::SaturatedInt(RoundHalfEven(std::fabs(std::ceil(bound.bottom - bound.top))));

  const Axis x = PlaceAxis(transform.e, bound.left, width, targetSize.width);
  const Axis y = PlaceAxis(transform.f, bound.top, height, targetSize.height);

  PixelArea area;
  // 64-bit sums: an origin near the int limit must not overflow.
  const auto right = static_cast<long long>(x.origin) + x.extent;
  const auto bottom = static_cast<long long>(y.origin) + y.extent;
  const Rect<long long> placed(x.origin, y.origin, right, bottom);
  const Rect<long long> target(0, 0, targetSize.width, targetSize.height);
  const Rect<long long> clipped = Rect<long long>::Intersect(placed, target);
  area.pixels = Rect<int>(static_cast<int>(clipped.left), static_cast<int>(clipped.top),
                          static_cast<int>(clipped.right), static_cast<int>(clipped.bottom));
  area.transform = Matrix(transform.a, transform.b, transform.c, transform.d, x.offset, y.offset);
  return area;
}

}  // namespace Graphics
