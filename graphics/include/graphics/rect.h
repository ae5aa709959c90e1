#pragma once
// A rectangle as left, top, right, bottom. Integer rectangles include left and top and exclude
// right and bottom.

#include <algorithm>

#include "graphics/matrix.h"
#include "graphics/size.h"

namespace Graphics {

struct PixelArea;

template <typename T>
struct Rect {
  T left;
  T top;
  T right;
  T bottom;

  constexpr Rect() : left(0), top(0), right(0), bottom(0) {}
  constexpr Rect(T left_, T top_, T right_, T bottom_) : left(left_), top(top_), right(right_), bottom(bottom_) {}

  constexpr T GetWidth() const { return right - left; }
  constexpr T GetHeight() const { return bottom - top; }

  // Overlap with a positive area: touching edges do not overlap.
  static constexpr bool Overlaps(const Rect& a, const Rect& b) {
    return a.right > b.left && a.bottom > b.top && a.left < b.right && a.top < b.bottom;
  }

  // The common part of two rectangles; all zero when they do not overlap.
  static constexpr Rect Intersect(const Rect& a, const Rect& b) {
    if (!Overlaps(a, b)) return Rect();
    return Rect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
  }

  // The smallest rectangle holding both.
  static constexpr Rect Union(const Rect& a, const Rect& b) {
    return Rect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
  }

  // Pixel area of a layer or paint pass over this user-space rectangle, for a target (or
  // enclosing layer) of `targetSize` pixels reached through `transform`. Float rectangles only.
  PixelArea GetPixelBound(const Size<int>& targetSize, const Matrix& transform) const;

  friend constexpr bool operator==(const Rect& l, const Rect& r) {
    return l.left == r.left && l.top == r.top && l.right == r.right && l.bottom == r.bottom;
  }
  friend constexpr bool operator!=(const Rect& l, const Rect& r) { return !(l == r); }
};

// What a back end needs to open a pass or a layer: the pixels it covers in the target's grid
// (inside the target) and the transform from user space into the grid of that area.
struct PixelArea {
  Rect<int> pixels;
  Matrix transform;
};

template <>
PixelArea Rect<float>::GetPixelBound(const Size<int>& targetSize, const Matrix& transform) const;

}  // namespace Graphics
