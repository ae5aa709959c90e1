#include "main/tools/edit/get_page_return_offset.h"

#include "common/math/rectangle.h"

namespace Tools {

Math::Point GetPageReturnOffset(const Math::Point& size, const Math::Tetragon& outline) {
  const float w = size.x;
  const float h = size.y;
  if (Math::Rectangle(0, h, w, 0).IntersectsWith(outline)) return Math::Point(0, 0);
  Math::Rectangle bound = outline.GetBound();
  bound.Normalize();
  const float bw = bound.right - bound.left;
  const float bh = bound.top - bound.bottom;
  float dx = 0;
  if (bound.right < w && bound.left > 0)
    dx = 0;
  else if (bound.right < 0)
    dx = bw - bound.right;
  else if (bound.left > w)
    dx = w - bound.left - bw;
  float dy = 0;
  if (bound.top < h && bound.bottom > 0)
    dy = 0;
  else if (bound.top < 0)
    dy = bh - bound.top;
  else if (bound.bottom > h)
    dy = h - bound.bottom - bh;
  if (dx == 0 && dy == 0) {
    // Off a corner without lying wholly beyond one side (a turned outline).
    dx = bound.left < 0 ? -bound.left : (bound.right > w ? w - bound.right : 0);
    dy = bound.top > h ? h - bound.top : (bound.bottom < 0 ? -bound.bottom : 0);
  }
  return Math::Point(dx, dy);
}

}  // namespace Tools
