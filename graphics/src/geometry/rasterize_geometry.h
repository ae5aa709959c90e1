#pragma once
// The entry point of scan conversion for the drawing back ends: fills `geometry`, mapped through
// `transform`, into `sink` as coverage, rows limited to those of `clip` (device pixels). Geometry
// that reaches beyond +-262143 pixels on an axis is first cut to that range, which the
// rasteriser's fixed-point format holds; curves are flattened to within a quarter pixel.
// A caller that fills shape after shape passes the same pool each time, so that the passes reuse
// one working memory.

#include <memory>

#include "geometry/rasterization_sink.h"
#include "geometry/rasterizer_pool.h"
#include "graphics/geometry.h"
#include "graphics/matrix.h"
#include "graphics/rect.h"

namespace Graphics {

inline constexpr float kRasterLimit = 262143.0f;
inline constexpr float kRasterTolerance = 0.25f;

void RasterizeGeometry(const Matrix& transform, const Rect<float>& clip, const std::shared_ptr<Geometry>& geometry,
                       const std::shared_ptr<RasterizationSink>& sink,
                       const std::shared_ptr<RasterizerPool>& pool = nullptr);

}  // namespace Graphics
