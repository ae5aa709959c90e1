#pragma once
// Scan conversion with 8 x 8 supersampling. Every figure is filled as closed; the samples of a
// pixel sit at the centres of its 1/8-pixel cells, and the rasteriser hands the number of covered
// samples (0 to 64) to its sink one pixel row at a time, as runs of equal coverage. A sink that
// takes trapezoids receives whole bands of pixel rows as trapezoids where the edges allow.
//
// Coordinates are snapped to a 1/16-pixel grid in a fixed-point format of 128 units per pixel
// (V = 128 v - 8 for a grid point v); from there on everything is integer. A sample is inside when
// an edge's crossing of its row is at or left of it for a left edge, strictly right of it for a
// right edge; an edge covers the sample rows from its top (inclusive) to its bottom (exclusive).
// The fixed-point format holds about +-2^18 pixels; coordinates beyond are clamped, so callers cut
// larger geometry first (see RasterizeGeometry). Rows are limited to those of the clip rectangle;
// columns are not, and the sink ignores what lies outside its surface.

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/coverage_buffer.h"
#include "geometry/rasterization_sink.h"
#include "geometry/rasterizer_pool.h"
#include "geometry/tessellation_sink.h"
#include "graphics/graphics_base.h"

namespace Graphics {

class Rasterizer : public GraphicsBase, public TessellationSink {
 public:
  // Without a pool the rasteriser allocates its own working memory.
  Rasterizer(float left, float top, float right, float bottom, float tolerance, std::shared_ptr<RasterizationSink> sink,
             std::shared_ptr<RasterizerPool> pool = nullptr);

  // 0 is nonzero winding, any other value even-odd.
  void SetFillRule(FillRule::Enum rule) override { fillRule_ = rule; }
  void BeginFigure(const Point<float>& start) override;
  void EndFigure() override { EndFigureClose(); }
  void EndFigureClose() override;
  void LineTo(const Point<float>& point) override;
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override;
  void BeginGeometry() override;
  // Rasterises every figure received since BeginGeometry into the sink.
  void EndGeometry() override;

  // The fixed-point form of a coordinate: 8 n + 56 with n = floor(16 (v - 0.5)), n clamped to
  // [-2^22, 2^22 - 1] (not-a-number gives the lower bound). The rounding is explicit, so the
  // result never depends on the floating-point unit's rounding mode.
  static std::int32_t ToFixed(float v);

 private:
  using FixedPoint = RasterizerPool::FixedPoint;
  using Edge = RasterEdge;

  void AddFigureEdges();
  void AddEdge(const FixedPoint& a, const FixedPoint& b);
  void Rasterize();
  // The spans of sample row `row`, counted for `rows` rows alike.
  void AddRowSpans(std::int32_t row, std::int32_t rows);
  // How many sample rows from `row` on, within its pixel row, cover what `row` covers: more than
  // one only while every active side runs straight down and none starts or ends.
  std::int32_t RowsAlike(std::int32_t row, std::int32_t nextStart) const;
  // The end row of the trapezoid band that can start at `row`; `row` when there is none.
  std::int32_t FindBand(std::int32_t row, std::int32_t nextStart) const;
  void EmitBand(std::int32_t row, std::int32_t end);
  void FlushRow();

  float tolerance_;
  std::int32_t fillRule_ = FillRule::NonZero;
  Point<float> start_;
  Point<float> current_;
  std::shared_ptr<RasterizerPool> pool_;
  std::vector<FixedPoint>& points_;

  std::int32_t clipLeft_;
  std::int32_t clipRight_;
  std::int32_t topRow_;
  std::int32_t bottomRow_;

  std::vector<Edge>& edges_;
  std::vector<std::int32_t>& rowHeads_;  // per row from lowestRow_: the first edge starting there
  std::vector<Edge*>& active_;
  std::vector<Edge*>& merged_;  // scratch for merging new edges into the active list
  std::vector<Edge*>& starting_;  // the edges starting on the current row
  std::int32_t lowestRow_ = 0;
  std::int32_t highestRow_ = 0;

  std::shared_ptr<CoverageBuffer>& coverage_;
  CoverageAccumulator& accumulator_;
  // Whether this geometry's rows are gathered in the accumulator rather than straight in the
  // buffer: where its columns fit.
  bool accumulate_ = false;
  std::int32_t lowestX_ = 0;  // the edges' extent across, in the fixed-point format
  std::int32_t highestX_ = 0;
  std::int32_t coverageRow_ = 0;
  bool coverageUsed_ = false;
  std::shared_ptr<RasterizationSink> sink_;
};

}  // namespace Graphics
