#pragma once
// The receiver of the rasteriser's output, implemented by the drawing back ends.
//
// AddCoverageRow hands over one pixel row of coverage (counts of 0 to 64 covered samples per
// pixel); the buffer is valid during the call, and the rasteriser reuses it for the next row
// unless the sink keeps a reference. Rows without coverage are not sent. AcceptsTrapezoids is
// asked once per pass; a sink that answers yes may receive, in place of rows, trapezoids that
// cover whole bands of pixel rows. Before the first row the sink learns the pixels the pass can
// reach (ExpectPixels), so that it can ready their memory while the rows are worked out.

#include <cstdint>
#include <memory>

#include "geometry/coverage_buffer.h"

namespace Graphics {

class RasterizationSink {
 public:
  RasterizationSink() = default;
  RasterizationSink(const RasterizationSink&) = default;
  RasterizationSink& operator=(const RasterizationSink&) = default;
  virtual ~RasterizationSink() = default;

  virtual void AddCoverageRow(std::int32_t row, const std::shared_ptr<CoverageBuffer>& coverage) = 0;
  virtual bool AcceptsTrapezoids() = 0;
  // One trapezoid between two pixel-row boundaries: its top y, the x of its left and right edge
  // at the top, its bottom y, the x of both edges at the bottom (all in pixels), and for each edge
  // the half width of its anti-aliasing ramp, |dx/dy| * 0.5 + 0.5 pixels.
  virtual void AddTrapezoid(float top, float leftTop, float rightTop, float bottom, float leftBottom, float rightBottom,
                            float leftRamp, float rightRamp) = 0;
  // Rows firstRow ... endRow - 1 and columns firstColumn ... endColumn - 1 hold every pixel the
  // pass covers (and may be larger than the surface).
  virtual void ExpectPixels(std::int32_t /*firstRow*/, std::int32_t /*endRow*/, std::int32_t /*firstColumn*/,
                            std::int32_t /*endColumn*/) {}
};

}  // namespace Graphics
