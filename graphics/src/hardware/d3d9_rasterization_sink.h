#pragma once
// Turns the rasteriser's coverage rows into strip vertices: each run of a row becomes one thin
// triangle along the row's centre line that holds exactly the centres of the run's pixels, in the
// fill colour scaled by the run's coverage. The scaling gives the alpha the software target
// writes for the same coverage (4 n - 1 for an opaque colour), so both back ends anti-alias alike;
// for the same reason rows are asked for instead of trapezoids.

#include <cstdint>
#include <memory>

#include "geometry/rasterization_sink.h"
#include "hardware/d3d9_vertex_buffer.h"

namespace Graphics {

class D3D9RasterizationSink : public RasterizationSink {
 public:
  // `argb` is the fill colour as 0xAARRGGBB.
  D3D9RasterizationSink(std::shared_ptr<D3D9VertexBuffer> vertices, std::uint32_t argb);

  void AddCoverageRow(std::int32_t row, const std::shared_ptr<CoverageBuffer>& coverage) override;
  bool AcceptsTrapezoids() override { return false; }
  // A band with ramps drawn by the GPU, for a caller that wants trapezoids anyway.
  void AddTrapezoid(float top, float leftTop, float rightTop, float bottom, float leftBottom, float rightBottom,
                    float leftRamp, float rightRamp) override;

 private:
  void Append(float x, float y, std::uint32_t color);

  std::shared_ptr<D3D9VertexBuffer> vertices_;
  std::uint32_t argb_;
  float h_ = 0.5f;  // alternates with every run, so consecutive runs chain into one strip
};

}  // namespace Graphics
