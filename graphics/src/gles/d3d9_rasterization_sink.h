#pragma once
// Turns the rasteriser's coverage rows into strip vertices: each run of a row becomes one thin
// triangle along the row's centre line that holds exactly the centres of the run's pixels, in the
// fill colour scaled by the run's coverage. The scaling gives the alpha the software target
// writes for the same coverage (4 n - 1 for an opaque colour), so both back ends anti-alias alike;
// for the same reason rows are asked for instead of trapezoids.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/rasterization_sink.h"
#include "gles/d3d9_vertex_buffer.h"

namespace Graphics {

class D3D9RasterizationSink : public RasterizationSink {
 public:
  // A fine fill is rasterised this many times wider and taller (32 x 32 samples a pixel), as the
  // software target fills geometries that ask for fine coverage.
  static constexpr std::int32_t kFine = 4;

  // `argb` is the fill colour as 0xAARRGGBB.
  D3D9RasterizationSink(std::shared_ptr<D3D9VertexBuffer> vertices, std::uint32_t argb);
  // A sink for rows of a fill rasterised kFine times larger, for pixel columns 0 to `width` - 1:
  // kFine sample rows make one pixel row, with the coverage the software target gives it. Call
  // Flush after the rasteriser has finished.
  D3D9RasterizationSink(std::shared_ptr<D3D9VertexBuffer> vertices, std::uint32_t argb, std::int32_t width);
  void Flush();
  // Pixels x0 ... x1 - 1 of a row painted as the software target paints a coverage byte of
  // `paint` (a cached glyph mask's).
  void AddPaintRun(std::int32_t row, std::int32_t x0, std::int32_t x1, std::uint8_t paint, bool endsStrip);

  void AddCoverageRow(std::int32_t row, const std::shared_ptr<CoverageBuffer>& coverage) override;
  bool AcceptsTrapezoids() override { return false; }
  // A band with ramps drawn by the GPU, for a caller that wants trapezoids anyway.
  void AddTrapezoid(float top, float leftTop, float rightTop, float bottom, float leftBottom, float rightBottom,
                    float leftRamp, float rightRamp) override;

 private:
  void Append(float x, float y, std::uint32_t color);
  // One run of pixels x0 ... x1 - 1 whose colour is scaled by (paint + 1) / 256.
  void AddRun(std::int32_t row, std::int32_t x0, std::int32_t x1, std::uint32_t color, bool endsStrip);
  void AddFineRow(std::int32_t row, const CoverageBuffer& coverage);

  std::shared_ptr<D3D9VertexBuffer> vertices_;
  std::uint32_t argb_;
  float h_ = 0.5f;  // alternates with every run, so consecutive runs chain into one strip
  // Fine fills: the sample sums of the pixel row being gathered.
  bool fine_ = false;
  std::vector<std::int32_t> fineSums_;
  std::int32_t fineRow_ = -1;
  std::int32_t fineFirst_ = 0;
  std::int32_t fineLast_ = -1;
};

}  // namespace Graphics
