#pragma once
// A previous or next button beside the book: whether it can be pressed, how the mouse stands on
// it, where it sits and its three pictures.

#include <array>
#include <memory>

namespace Graphics {
class SmartBitmap;
}

namespace View {

struct FlipButton {
  enum State : int { kNormal = 0, kHover = 1, kPressed = 2 };
  static constexpr int kWidth = 32;
  static constexpr int kHeight = 30;

  // The area is inclusive of its right and bottom edges; the point is truncated to pixels.
  bool Contains(float px, float py) const {
    const int ix = static_cast<int>(px), iy = static_cast<int>(py);
    return ix >= x && ix <= x + kWidth && iy >= y && iy <= y + kHeight;
  }

  bool enabled = false;
  int state = kNormal;
  int x = 0;
  int y = 0;
  std::array<std::shared_ptr<Graphics::SmartBitmap>, 3> images;  // normal, hover, pressed
};

}  // namespace View
