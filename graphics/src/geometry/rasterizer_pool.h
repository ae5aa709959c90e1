#pragma once
// The working memory of the rasteriser: figure points, edges, row buckets, active lists, the
// coverage buffer and the row accumulator. A pool handed to one pass after another keeps its
// capacity, so that drawing many shapes does not allocate (and fault in) fresh memory for each.
// One pass at a time.

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/coverage_accumulator.h"
#include "geometry/coverage_buffer.h"
#include "geometry/rasterizer_edge.h"
#include "graphics/graphics_base.h"

namespace Graphics {

class RasterizerPool : public GraphicsBase {
 public:
  struct FixedPoint {
    std::int32_t x;
    std::int32_t y;
  };

  std::vector<FixedPoint> points;
  std::vector<RasterEdge> edges;
  std::vector<std::int32_t> rowHeads;
  std::vector<RasterEdge*> active;
  std::vector<RasterEdge*> merged;
  std::vector<RasterEdge*> starting;
  std::shared_ptr<CoverageBuffer> coverage;
  CoverageAccumulator accumulator;
};

}  // namespace Graphics
