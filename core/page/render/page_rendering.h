#pragma once
// One cached picture of a page: the bitmap, where it lies among the page's device pixels at its
// zoom and angle (top-down, the page's top-left corner at (0, 0)), and that zoom (percent) and
// angle (degrees). The bitmap is exactly as large as the rectangle, truncated to whole pixels.
//
// A blank rendering shows nothing (transparent black): its pixels are cleared by the thread that
// fills it, so that preparing many pages costs the GUI thread no pixel writes.

#include <memory>

#include "common/math/rectangle.h"
#include "graphics/enumerations.h"

namespace Graphics {
class Bitmap;
}

namespace Core {

struct PageRendering {
  std::shared_ptr<Graphics::Bitmap> bitmap;
  Math::Rectangle rect;
  float zoom = 0.0f;
  float angle = 0.0f;
  bool blank = true;
  // How it is drawn: Hardware draws through the device where the library has one.
  Graphics::RuntimeMode::Enum mode = Graphics::RuntimeMode::Software;

  // Holds a bitmap made for exactly this zoom and angle that covers `part`.
  bool Covers(float zoomWanted, float angleWanted, const Math::Rectangle& part) const {
    return bitmap && zoom == zoomWanted && angle == angleWanted && rect.left <= part.left && rect.top <= part.top &&
           rect.right >= part.right && rect.bottom >= part.bottom;
  }
};

}  // namespace Core
