#include "main/convert/preprocessing/classify/build_page_transform.h"

#include <algorithm>
#include <array>

#include "common/math/point.h"

namespace Converter::Preprocessing {

Math::Matrix BuildPageTransform(float unitScale, int rotation, const Math::Rectangle& cropBox, bool mirror,
                                float zoom) {
  Math::Matrix transform;
  // The matrix takes its scale in percent.
  transform.Scale(unitScale * zoom * 100.0f, true);
  if (mirror) transform.Reflect(false, true, true);
  transform.Rotate(static_cast<float>(-rotation), true);
  std::array<Math::Point, 4> corners = {cropBox.GetTopLeft(), cropBox.GetTopRight(), cropBox.GetBottomLeft(),
                                        cropBox.GetBottomRight()};
  float minX = 0;
  float minY = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    transform.TransformPoint(corners[i]);
    minX = i ? std::min(minX, corners[i].x) : corners[i].x;
    minY = i ? std::min(minY, corners[i].y) : corners[i].y;
  }
  transform.Translate(-minX, -minY, false);
  return transform;
}

}  // namespace Converter::Preprocessing
