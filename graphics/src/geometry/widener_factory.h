#pragma once
// The stroking hook of Geometry::Widen. The geometry replays its figures into the sink that
// CreateWidener returns; that sink sends the outline of the stroke to `target` as closed
// polygonal figures only, and no fill rule (a fresh target geometry keeps NonZero), in the
// geometry's own units: width, tolerance (the flattening tolerance of curves, joins and caps) and dash
// lengths alike.
//
// The built-in factory belongs to the stroker. Tests may install a double with SetWidenerFactory,
// which returns the factory it replaced; passing nullptr restores the built-in one.

#include <memory>

#include "geometry/curve_culler.h"
#include "graphics/geometry_sink.h"
#include "graphics/rect.h"
#include "graphics/stroke_parameters.h"

namespace Graphics {

using WidenerFactory = std::shared_ptr<GeometrySink> (*)(float tolerance, float width,
                                                         const StrokeParameters& parameters,
                                                         std::shared_ptr<GeometrySink> target,
                                                         const Rect<float>& visible);

// `visible`: where the outline will be seen, in the geometry's units; the stroker may simplify
// whatever cannot reach it (see widener.h). CurveCuller::kEverywhere keeps the outline exact.
std::shared_ptr<GeometrySink> CreateWidener(float tolerance, float width, const StrokeParameters& parameters,
                                            std::shared_ptr<GeometrySink> target,
                                            const Rect<float>& visible = CurveCuller::kEverywhere);

WidenerFactory SetWidenerFactory(WidenerFactory factory);

}  // namespace Graphics
