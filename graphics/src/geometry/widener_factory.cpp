#include "geometry/widener_factory.h"

#include <atomic>
#include <utility>

#include "base/new_shared.h"
#include "geometry/widener.h"

namespace Graphics {

namespace {
std::shared_ptr<GeometrySink> BuiltInWidener(float tolerance, float width, const StrokeParameters& parameters,
                                             std::shared_ptr<GeometrySink> target, const Rect<float>& visible) {
  return NewShared<Widener>(tolerance, width, parameters, std::move(target), visible);
}

std::atomic<WidenerFactory> currentFactory{&BuiltInWidener};
}  // namespace

std::shared_ptr<GeometrySink> CreateWidener(float tolerance, float width, const StrokeParameters& parameters,
                                            std::shared_ptr<GeometrySink> target, const Rect<float>& visible) {
  return currentFactory.load()(tolerance, width, parameters, std::move(target), visible);
}

WidenerFactory SetWidenerFactory(WidenerFactory factory) {
  return currentFactory.exchange(factory ? factory : &BuiltInWidener);
}

}  // namespace Graphics
