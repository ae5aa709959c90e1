#include "geometry/widener.h"

#include <cmath>
#include <utility>

#include "base/new_shared.h"
#include "geometry/dasher.h"
#include "geometry/stroke_pen.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {

// The visible area widened by how far the outline can reach from the path.
Rect<float> CullingArea(float tolerance, float width, const StrokeParameters& parameters, const Rect<float>& area) {
  float factor = 1.0f;
  if (parameters.lineJoin == LineJoin::Miter && parameters.miterLimit > factor) factor = parameters.miterLimit;
  if (parameters.lineCap == LineCap::Square && factor < 1.4142136f) factor = 1.4142136f;
  const float reach = std::fabs(width) * 0.5f * factor + std::fabs(tolerance);
  const Rect<float> widened(area.left - reach, area.top - reach, area.right + reach, area.bottom + reach);
  // Anything that is not a number leaves nothing to judge by.
  if (std::isnan(widened.left) || std::isnan(widened.top) || std::isnan(widened.right) || std::isnan(widened.bottom)) {
    return CurveCuller::kEverywhere;
  }
  return widened;
}

}  // namespace

Widener::Widener(float tolerance, float width, const StrokeParameters& parameters, std::shared_ptr<GeometrySink> target,
                 const Rect<float>& area) {
  const Rect<float> visible = CullingArea(tolerance, width, parameters, area);
  std::shared_ptr<GeometrySink> pen = NewShared<Pen>(tolerance, width, parameters.lineCap, parameters.lineJoin,
                                                     parameters.miterLimit, std::move(target), visible);
  head_ = pen;
  if (parameters.dashes.empty()) return;
  try {
    head_ = NewShared<Dasher>(tolerance, parameters.dashes, parameters.dashOffset, std::move(pen), visible);
  } catch (const Exception&) {
    // Nothing to cut by: the stroke is solid.
  }
}

}  // namespace Graphics
