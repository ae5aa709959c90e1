#include "gles/d3d9_rasterization_sink.h"

#include <algorithm>

namespace Graphics {

namespace {

std::uint32_t ScaledBy(std::uint32_t argb, std::uint32_t w) {
  if (w >= 256) return argb;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= ((((argb >> shift) & 0xFFu) * w) >> 8) << shift;
  return out;
}

std::uint32_t Scaled(std::uint32_t argb, std::int32_t coverage) {
  return ScaledBy(argb, static_cast<std::uint32_t>(4 * coverage));
}

}  // namespace

D3D9RasterizationSink::D3D9RasterizationSink(std::shared_ptr<D3D9VertexBuffer> vertices, std::uint32_t argb)
    : vertices_(std::move(vertices)), argb_(argb) {}

D3D9RasterizationSink::D3D9RasterizationSink(std::shared_ptr<D3D9VertexBuffer> vertices, std::uint32_t argb,
                                             std::int32_t width)
    : vertices_(std::move(vertices)),
      argb_(argb),
      fine_(true),
      fineSums_(static_cast<std::size_t>(std::max(width, 0)), 0),
      fineFirst_(std::max(width, 0)) {}

void D3D9RasterizationSink::AddRun(std::int32_t row, std::int32_t x0, std::int32_t x1, std::uint32_t color,
                                   bool endsStrip) {
  const float y = static_cast<float>(row);
  const float left = static_cast<float>(x0) - 0.5f;
  const float right = static_cast<float>(x1) - 0.5f;
  Append(left, y, color);
  Append(left, y, color);
  Append(right, y + h_, color);
  Append(right, y - h_, color);
  if (endsStrip) Append(right, y - h_, color);
  h_ = -h_;
}

void D3D9RasterizationSink::AddPaintRun(std::int32_t row, std::int32_t x0, std::int32_t x1, std::uint8_t paint,
                                        bool endsStrip) {
  if (paint == 0 || x1 <= x0) return;
  AddRun(row, x0, x1, ScaledBy(argb_, static_cast<std::uint32_t>(paint) + 1), endsStrip);
}

void D3D9RasterizationSink::AddFineRow(std::int32_t row, const CoverageBuffer& coverage) {
  // Rows come top down; the sums belong to one pixel row until a row of the next one arrives.
  if (row / kFine != fineRow_) {
    Flush();
    fineRow_ = row / kFine;
  }
  const auto width = static_cast<std::int32_t>(fineSums_.size());
  const std::int32_t end = width * kFine;
  coverage.ForEachRun([&](std::int32_t x, std::int32_t nextX, std::int32_t count) {
    x = std::max(x, 0);
    nextX = std::min(nextX, end);
    if (nextX <= x) return;
    fineFirst_ = std::min(fineFirst_, x / kFine);
    fineLast_ = std::max(fineLast_, (nextX - 1) / kFine);
    for (std::int32_t sx = x; sx < nextX;) {
      const std::int32_t pixel = sx / kFine;
      const std::int32_t stop = std::min(nextX, (pixel + 1) * kFine);
      fineSums_[static_cast<std::size_t>(pixel)] += count * (stop - sx);
      sx = stop;
    }
  });
}

void D3D9RasterizationSink::Flush() {
  if (!fine_) return;
  // The software target's paint for the pixel: the sum of its 32 x 32 samples over four.
  const auto paintAt = [this](std::int32_t x) { return std::min(fineSums_[static_cast<std::size_t>(x)] / 4, 255); };
  for (std::int32_t x = fineFirst_; x <= fineLast_;) {
    const std::int32_t paint = paintAt(x);
    std::int32_t next = x + 1;
    while (next <= fineLast_ && paintAt(next) == paint) ++next;
    if (paint > 0) {
      AddRun(fineRow_, x, next, ScaledBy(argb_, static_cast<std::uint32_t>(paint) + 1),
             next > fineLast_ || paintAt(next) == 0);
    }
    x = next;
  }
  if (fineLast_ >= fineFirst_) std::fill(fineSums_.begin() + fineFirst_, fineSums_.begin() + fineLast_ + 1, 0);
  fineFirst_ = static_cast<std::int32_t>(fineSums_.size());
  fineLast_ = -1;
}

void D3D9RasterizationSink::Append(float x, float y, std::uint32_t color) {
  vertices_->GetPending().push_back({x, y, color});
}

void D3D9RasterizationSink::AddCoverageRow(std::int32_t row, const std::shared_ptr<CoverageBuffer>& coverage) {
  if (!coverage) return;
  if (fine_) {
    if (row >= 0) AddFineRow(row, *coverage);
    return;
  }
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
