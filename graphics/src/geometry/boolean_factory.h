#pragma once
// The boolean-combination hook of Geometry::Combine. The geometry drives the sink that
// CreateBoolean returns as: BeginGeometry, the first operand, EndGeometry, BeginGeometry, the
// second operand (already transformed), EndGeometry; each operand arrives with its own fill rule.
// The second EndGeometry computes the combination by `mode` (the first operand being "this") and
// sends it to `target` as closed polygons, on a grid whose cell is `tolerance`.
//
// The built-in factory belongs to the boolean engine. Tests may install a double with
// SetBooleanFactory, which returns the factory it replaced; nullptr restores the built-in one.

#include <memory>

#include "geometry/tessellation_sink.h"
#include "graphics/enumerations.h"

namespace Graphics {

using BooleanFactory = std::shared_ptr<TessellationSink> (*)(float tolerance, CombineMode::Enum mode,
                                                             std::shared_ptr<GeometrySink> target);

std::shared_ptr<TessellationSink> CreateBoolean(float tolerance, CombineMode::Enum mode,
                                                std::shared_ptr<GeometrySink> target);

BooleanFactory SetBooleanFactory(BooleanFactory factory);

}  // namespace Graphics
