#pragma once
// The coordinates of the hardware sub targets' draws. Vertices put pixel centres on integers
// (pixel i spans i - 0.5 to i + 0.5); colour sources address pixel i as i to i + 1, and texture
// coordinates address texel centres. Row 0 of a texture lies at -1 of the device's y axis.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <algorithm>
#include <cmath>

#include "graphics/matrix.h"
#include "graphics/rect.h"

namespace Graphics::TargetSpace {

// Vertex positions of a width x height texture to the device's -1..1 space.
inline Matrix ClipSpace(int width, int height) {
  const float sx = 2.0f / static_cast<float>(width);
  const float sy = 2.0f / static_cast<float>(height);
  return Matrix(sx, 0.0f, 0.0f, sy, 0.5f * sx - 1.0f, 0.5f * sy - 1.0f);
}

inline Matrix Translation(float x, float y) { return Matrix(1.0f, 0.0f, 0.0f, 1.0f, x, y); }
inline Matrix Translation(int x, int y) { return Translation(static_cast<float>(x), static_cast<float>(y)); }

// Vertex (x, y) of a region whose pixel (0, 0) is texel (left, top) of a width x height texture,
// to the texture coordinate of that texel's centre.
inline Matrix RegionToTexture(int left, int top, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return Matrix(1.0f / w, 0.0f, 0.0f, 1.0f / h, (static_cast<float>(left) + 0.5f) / w,
                (static_cast<float>(top) + 0.5f) / h);
}

}  // namespace Graphics::TargetSpace

namespace Graphics {

// The whole pixels a float rectangle touches, limited to a width x height texture, grown by one
// pixel on every side and limited again.
struct PixelRegion {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static PixelRegion Of(const Rect<float>& r, int width, int height) {
    auto clampTo = [](double v, int limit) {
      return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit)));
    };
    PixelRegion p;
    p.left = clampTo(std::floor(static_cast<double>(r.left)), width);
    p.top = clampTo(std::floor(static_cast<double>(r.top)), height);
    p.right = clampTo(std::ceil(static_cast<double>(r.right)), width);
    p.bottom = clampTo(std::ceil(static_cast<double>(r.bottom)), height);
    if (p.IsEmpty()) return PixelRegion{};
    p.left = std::max(0, p.left - 1);
    p.top = std::max(0, p.top - 1);
    p.right = std::min(width, p.right + 1);
    p.bottom = std::min(height, p.bottom + 1);
    return p;
  }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

}  // namespace Graphics
