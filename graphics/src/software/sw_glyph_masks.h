#pragma once
// Where a fill of a never-changing figure (a glyph) finds its coverage mask: the key of the fill
// under its transform (the origin taken down to a quarter pixel across and a whole row down), a
// small per-thread front of recent masks, then the program-wide SwCoverageCache, and on a miss
// the mask made and kept there. Every fill path that draws glyph masks places them through here,
// so they all paint the same pixels.
//
// Threads: any thread. A placed mask stays valid until the same thread's next Place.

#include <cstdint>
#include <memory>

#include "graphics/geometry.h"
#include "graphics/matrix.h"
#include "graphics/rect.h"
#include "software/sw_coverage_cache.h"

namespace Graphics {

class SwGlyphMasks {
 public:
  struct Placed {
    const SwCoverageMask* mask = nullptr;
    // The mask's top-left pixel in the fill's pixel space.
    std::int64_t left = 0;
    std::int64_t top = 0;
  };

  // False, with nothing placed, when the figure has no stable id or the fill does not fit a
  // mask (too large, too far out, a transform that is not finite). Runs under truncating
  // rounding, as the rasteriser does, so that keys and masks do not depend on the caller's mode.
  static bool Place(const Geometry& geometry, const Matrix& transform, Placed& placed);
  // For a fill that Place leaves out for its size: the same placement and paint, made for this
  // fill alone over the pixels of `area` (the fill's pixel space) and held in `own`, so that a
  // figure's coverage does not depend on how large the rest of its geometry is.
  static bool PlaceUncached(const Geometry& geometry, const Matrix& transform, const Rect<int>& area, Placed& placed,
                            std::shared_ptr<const SwCoverageMask>& own);
};

}  // namespace Graphics
