#pragma once
// Picks the software colour source of a brush.

#include <memory>

#include "graphics/brush.h"
#include "graphics/matrix.h"
#include "graphics/rect.h"
#include "software/sw_color_source.h"

namespace Graphics {

// `placement` maps the pixel space of the sub target being drawn to the space in which the brush
// transform applies; `bounds` (the fill's bounding rectangle in pixels) sizes the bitmap that a
// tri-mesh gradient is rendered into. Pattern brushes, other brush types and other gradient types
// raise "Not implemented".
// The size of the bitmap a tri-mesh gradient is rendered into: each side round(extent + 0.5), halves
// to even.
Size<int> GetTriMeshBitmapSize(const Rect<float>& bounds);

std::shared_ptr<SwColorSource> CreateSwColorSource(const std::shared_ptr<Brush>& brush, const Matrix& placement,
                                                   const Rect<float>& bounds);

}  // namespace Graphics
