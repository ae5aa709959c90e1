/*
 * Holds the factory in use in an atomic pointer that CreateBoolean reads on each call, so a
 * replacement affects only sinks created later.
 */
#include "geometry/boolean_factory.h"

#include <atomic>
#include <utility>

#include "base/new_shared.h"
#include "geometry/boolean.h"

namespace Graphics {

namespace {
std::shared_ptr<TessellationSink> BuiltInBoolean(float tolerance, CombineMode::Enum mode,
                                                 std::shared_ptr<GeometrySink> target) {
  return NewShared<Boolean>(tolerance, mode, std::move(target));
}

std::atomic<BooleanFactory> currentFactory{&BuiltInBoolean};
}  // namespace

std::shared_ptr<TessellationSink> CreateBoolean(float tolerance, CombineMode::Enum mode,
                                                std::shared_ptr<GeometrySink> target) {
  return currentFactory.load()(tolerance, mode, std::move(target));
}

BooleanFactory SetBooleanFactory(BooleanFactory factory) {
  // Null becomes the built-in factory before it is stored, so a null argument never leaves
  // CreateBoolean with a null pointer to call.
  return currentFactory.exchange(factory ? factory : &BuiltInBoolean);
}

}  // namespace Graphics
