// The public constructors of the linear and radial gradients, which build a new stop collection.
#include <memory>
#include <utility>
#include <vector>

#include "base/new_shared.h"
#include "graphics/gradient_stop_collection.h"
#include "graphics/linear_gradient.h"
#include "graphics/radial_gradient.h"

namespace Graphics {

namespace {
std::shared_ptr<GradientStopCollection> TwoStops(const Color& start, const Color& end) {
  return std::make_shared<GradientStopCollection>(
      std::vector<GradientStopCollection::Stop>{{0.0f, start.ToARGB()}, {1.0f, end.ToARGB()}});
}

std::shared_ptr<GradientStopCollection> StopsOf(const GradientStop* stops, unsigned int count) {
  std::vector<GradientStopCollection::Stop> packed;
  if (stops) packed.reserve(count);
  for (unsigned int i = 0; stops && i < count; ++i) packed.push_back({stops[i].position, stops[i].color.ToARGB()});
  return std::make_shared<GradientStopCollection>(std::move(packed));
}
}  // namespace

LinearGradientBase::LinearGradientBase(const Color& startColor, const Color& endColor, const Point<float>& startPoint,
                                       const Point<float>& endPoint)
    : LinearGradientBase(TwoStops(startColor, endColor), startPoint, endPoint) {}

LinearGradientBase::LinearGradientBase(const GradientStop* stops, unsigned int count, const Point<float>& startPoint,
                                       const Point<float>& endPoint)
    : LinearGradientBase(StopsOf(stops, count), startPoint, endPoint) {}

LinearGradient::LinearGradient(const Color& startColor, const Color& endColor, const Point<float>& startPoint,
                               const Point<float>& endPoint)
    : LinearGradient(TwoStops(startColor, endColor), startPoint, endPoint) {}

LinearGradient::LinearGradient(const GradientStop* stops, unsigned int count, const Point<float>& startPoint,
                               const Point<float>& endPoint)
    : LinearGradient(StopsOf(stops, count), startPoint, endPoint) {}

RadialGradient::RadialGradient(const Color& startColor, const Color& endColor, const Point<float>& center, float radius)
    : RadialGradient(TwoStops(startColor, endColor), center, radius) {}

RadialGradient::RadialGradient(const GradientStop* stops, unsigned int count, const Point<float>& center, float radius)
    : RadialGradient(StopsOf(stops, count), center, radius) {}

RadialGradient::RadialGradient(const Color& startColor, const Color& endColor, const Point<float>& startCenter,
                               float startRadius, const Point<float>& endCenter, float endRadius)
    : RadialGradient(TwoStops(startColor, endColor), startCenter, startRadius, endCenter, endRadius) {}

RadialGradient::RadialGradient(const GradientStop* stops, unsigned int count, const Point<float>& startCenter,
                               float startRadius, const Point<float>& endCenter, float endRadius)
    : RadialGradient(StopsOf(stops, count), startCenter, startRadius, endCenter, endRadius) {}

}  // namespace Graphics
