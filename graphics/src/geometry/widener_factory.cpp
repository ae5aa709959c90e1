#include "geometry/widener_factory.h"

#include <atomic>
#include <utility>

#include "core/error_texts.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {
// The stroker is not part of the library yet: widening reports "Not implemented" until it is.
std::shared_ptr<GeometrySink> BuiltInWidener(float, float, const StrokeParameters&, std::shared_ptr<GeometrySink>) {
  throw Exception(ErrorText::NotImplemented);
}

std::atomic<WidenerFactory> currentFactory{&BuiltInWidener};
}  // namespace

std::shared_ptr<GeometrySink> CreateWidener(float tolerance, float width, const StrokeParameters& parameters,
                                            std::shared_ptr<GeometrySink> target) {
  return currentFactory.load()(tolerance, width, parameters, std::move(target));
}

WidenerFactory SetWidenerFactory(WidenerFactory factory) {
  return currentFactory.exchange(factory ? factory : &BuiltInWidener);
}

}  // namespace Graphics
