#include "geometry/widener.h"

#include <utility>

#include "base/new_shared.h"
#include "geometry/dasher.h"
#include "geometry/stroke_pen.h"
#include "graphics/exception.h"

namespace Graphics {

Widener::Widener(float tolerance, float width, const StrokeParameters& parameters,
                 std::shared_ptr<GeometrySink> target) {
  std::shared_ptr<GeometrySink> pen = NewShared<Pen>(tolerance, width, parameters.lineCap, parameters.lineJoin,
                                                     parameters.miterLimit, std::move(target));
  head_ = pen;
  if (parameters.dashes.empty()) return;
  try {
    head_ = NewShared<Dasher>(tolerance, parameters.dashes, parameters.dashOffset, std::move(pen));
  } catch (const Exception&) {
    // Nothing to cut by: the stroke is solid.
  }
}

}  // namespace Graphics
