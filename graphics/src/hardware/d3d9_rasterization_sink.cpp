#include "hardware/d3d9_rasterization_sink.h"

namespace Graphics {

namespace {

std::uint32_t Scaled(std::uint32_t argb, std::int32_t coverage) {
  const std::uint32_t w = static_cast<std::uint32_t>(4 * coverage);
  if (w == 256) return argb;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= ((((argb >> shift) & 0xFFu) * w) >> 8) << shift;
  return out;
}

}  // namespace

D3D9RasterizationSink::D3D9RasterizationSink(std::shared_ptr<D3D9VertexBuffer> vertices, std::uint32_t argb)
    : vertices_(std::move(vertices)), argb_(argb) {}

void D3D9RasterizationSink::Append(float x, float y, std::uint32_t color) {
  vertices_->GetPending().push_back({x, y, color});
}

void D3D9RasterizationSink::AddCoverageRow(std::int32_t row, const std::shared_ptr<CoverageBuffer>& coverage) {
  if (!coverage) return;
  const float y = static_cast<float>(row);
  std::int32_t q = coverage->GetCell(CoverageBuffer::kHead).next;
  if (q == CoverageBuffer::kTail || coverage->GetCell(q).next == CoverageBuffer::kTail) return;
  for (std::int32_t r = coverage->GetCell(q).next; r != CoverageBuffer::kTail; q = r, r = coverage->GetCell(r).next) {
    const CoverageBuffer::Cell& run = coverage->GetCell(q);
    const CoverageBuffer::Cell& next = coverage->GetCell(r);
    if (run.coverage == 0) continue;
    const std::uint32_t color = Scaled(argb_, run.coverage & 0xFFFFFF);
    const float x0 = static_cast<float>(run.x) - 0.5f;
    const float x1 = static_cast<float>(next.x) - 0.5f;
    Append(x0, y, color);
    Append(x0, y, color);
    Append(x1, y + h_, color);
    Append(x1, y - h_, color);
    if (next.coverage == 0) Append(x1, y - h_, color);
    h_ = -h_;
  }
}

void D3D9RasterizationSink::AddTrapezoid(float top, float leftTop, float rightTop, float bottom, float leftBottom,
                                         float rightBottom, float leftRamp, float rightRamp) {
  top -= 0.5f;
  leftTop -= 0.5f;
  rightTop -= 0.5f;
  bottom -= 0.5f;
  leftBottom -= 0.5f;
  rightBottom -= 0.5f;
  const std::uint32_t c = argb_;
  if (leftRamp != 0) {
    Append(leftTop - leftRamp, top, 0);
    Append(leftTop - leftRamp, top, 0);
    Append(leftBottom - leftRamp, bottom, 0);
    Append(leftTop + leftRamp, top, c);
    Append(leftBottom + leftRamp, bottom, c);
  } else {
    Append(leftTop, top, c);
    Append(leftTop, top, c);
    Append(leftBottom, bottom, c);
  }
  Append(rightTop - rightRamp, top, c);
  Append(rightBottom - rightRamp, bottom, c);
  if (rightRamp != 0) {
    Append(rightTop + rightRamp, top, 0);
    Append(rightBottom + rightRamp, bottom, 0);
    Append(rightBottom + rightRamp, bottom, 0);
  } else {
    Append(rightBottom, bottom, c);
  }
}

}  // namespace Graphics
