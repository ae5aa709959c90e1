#include "geometry/boolean_factory.h"

#include <atomic>
#include <utility>

#include "core/error_texts.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {
// The boolean engine is not part of the library yet: combining overlapping geometries reports
// "Not implemented" until it is.
std::shared_ptr<TessellationSink> BuiltInBoolean(float, CombineMode::Enum, std::shared_ptr<GeometrySink>) {
  throw Exception(ErrorText::NotImplemented);
}

std::atomic<BooleanFactory> currentFactory{&BuiltInBoolean};
}  // namespace

std::shared_ptr<TessellationSink> CreateBoolean(float tolerance, CombineMode::Enum mode,
                                                std::shared_ptr<GeometrySink> target) {
  return currentFactory.load()(tolerance, mode, std::move(target));
}

BooleanFactory SetBooleanFactory(BooleanFactory factory) {
  return currentFactory.exchange(factory ? factory : &BuiltInBoolean);
}

}  // namespace Graphics
