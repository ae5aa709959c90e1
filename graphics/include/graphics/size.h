#pragma once
// A width and a height; the interface uses it in pixels.

namespace Graphics {

template <typename T>
struct Size {
  T width;
  T height;

  constexpr Size() : width(0), height(0) {}
  constexpr Size(T width_, T height_) : width(width_), height(height_) {}

  friend constexpr bool operator==(const Size& l, const Size& r) { return l.width == r.width && l.height == r.height; }
  friend constexpr bool operator!=(const Size& l, const Size& r) { return !(l == r); }
};

}  // namespace Graphics
