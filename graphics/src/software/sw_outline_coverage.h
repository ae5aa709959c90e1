#pragma once
// Coverage of a glyph outline as the exact area of every pixel it covers, measured by FreeType's
// anti-aliasing scan converter: the measure the fonts were designed under and the one other PDF
// renderers use for text, so small type is as dark and as thin as it is there. The outline is
// handed over in FreeType's y-up orientation, as a font outline is, so that the rounding of each
// pixel's area (255 times its share, cut to a whole level) is the same too.
//
// `transform` maps the figures to device pixels (y down); the mask covers every pixel the result
// touches, its left and top in whole device pixels. Null when the outline is empty, is not finite
// or does not fit FreeType's 26.6 fixed point (about +-2^25 pixels). With `within` the mask covers
// only the pixels the result touches inside that rectangle (an empty mask when there are none),
// with the same paint there, so that a figure too large to keep whole is measured only where it
// is drawn.

#include <memory>

#include "graphics/geometry.h"
#include "graphics/matrix.h"
#include "graphics/rect.h"
#include "software/sw_coverage_cache.h"

namespace Graphics {

std::shared_ptr<SwCoverageMask> MakeOutlineCoverage(const Geometry& geometry, const Matrix& transform,
                                                    const Rect<int>* within = nullptr);

}  // namespace Graphics
