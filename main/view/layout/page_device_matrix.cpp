#include "main/view/layout/page_device_matrix.h"

#include <algorithm>

namespace View {

Math::Matrix PageDeviceMatrix(const Math::Rectangle& cropBox, int rotation, float zoom) {
  const float s = zoom / 100.0f;
  const float left = std::min(cropBox.left, cropBox.right);
  const float right = std::max(cropBox.left, cropBox.right);
  const float bottom = std::min(cropBox.top, cropBox.bottom);
  const float top = std::max(cropBox.top, cropBox.bottom);
  const float w = (right - left) * s;
  const float h = (top - bottom) * s;
  // Unturned, (x, y) goes to u = (x - left) s, v = (top - y) s; each turn then maps (u, v) into
  // the turned page.
  switch (((rotation % 360) + 360) % 360) {
    case 90:  // (h - v, u)
      return Math::Matrix(0, s, s, 0, h - top * s, -left * s);
    case 180:  // (w - u, h - v)
      return Math::Matrix(-s, 0, 0, s, w + left * s, h - top * s);
    case 270:  // (v, w - u)
      return Math::Matrix(0, -s, -s, 0, top * s, w + left * s);
    default: return Math::Matrix(s, 0, 0, -s, -left * s, top * s);
  }
}

}  // namespace View
