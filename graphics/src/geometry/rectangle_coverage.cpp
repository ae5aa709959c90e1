/*
 * Turns a rectangle into two half-open ranges, one of sample rows and one of sample columns, and
 * answers every query from them. The constructor snaps the sides once with the rasteriser's own
 * conversion; after that all is integer work and nothing changes. Pixel counts, the two areas and
 * the written mask come from cutting those ranges at multiples of 8. A rectangle that covers
 * nothing keeps the zero ranges, which all queries read as empty.
 */
#include "geometry/rectangle_coverage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "geometry/rasterizer.h"

namespace Graphics {

namespace {
// ceil(v / 2^shift), rounding as the rasteriser's integer steps do.
std::int32_t CeilShift(std::int32_t v, int shift) { return -((-v) >> shift); }
}  // namespace

RectangleCoverage::RectangleCoverage(const Rect<float>& rect, std::int32_t width, std::int32_t height)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  // As the rasteriser places a side: rows from the top end (inclusive) to the bottom end
  // (exclusive), limited to the clip's rows; a vertical side's column on every row.
  const std::int32_t top = Rasterizer::ToFixed(rect.top), bottom = Rasterizer::ToFixed(rect.bottom);
  const std::int32_t left = Rasterizer::ToFixed(rect.left), right = Rasterizer::ToFixed(rect.right);
  if (!(top < bottom) || !(left < right)) return;
  // ToFixed(0) is -8, so this is row -1, just above pixel row 0; Overlap leaves it out of any
  // count.
  const std::int32_t clipTop = Rasterizer::ToFixed(0.0f) >> 4;
  const std::int32_t clipBottom = (Rasterizer::ToFixed(static_cast<float>(height_)) + 15) >> 4;
  const std::int32_t first = (top + 15) >> 4, end = (bottom + 15) >> 4;
  if (first >= end || first >= clipBottom || end <= clipTop) return;
  firstRow_ = std::max(first, clipTop);
  endRow_ = std::min(end, clipBottom);
  // Columns stay unclipped; the queries limit them to the width. Sides at 1.0 and 2.5 become 120
  // and 312, hence columns 8 to 20: all 8 of pixel 1, 4 of pixel 2.
  firstColumn_ = CeilShift(left, 4);
  endColumn_ = CeilShift(right, 4);
}

std::int32_t RectangleCoverage::Overlap(std::int32_t pixel, std::int32_t first, std::int32_t end) {
  // Widened first, since 8 times a large pixel index would overflow 32 bits.
  const std::int64_t from = std::max<std::int64_t>(8 * static_cast<std::int64_t>(pixel), first);
  const std::int64_t to = std::min<std::int64_t>(8 * static_cast<std::int64_t>(pixel) + 8, end);
  return to > from ? static_cast<std::int32_t>(to - from) : 0;
}

std::int32_t RectangleCoverage::RowSamples(std::int32_t y) const { return Overlap(y, firstRow_, endRow_); }

std::int32_t RectangleCoverage::ColumnSamples(std::int32_t x) const { return Overlap(x, firstColumn_, endColumn_); }

void RectangleCoverage::Write(std::uint8_t* data, std::ptrdiff_t stride) const {
  if (width_ == 0) return;
  const auto width = static_cast<std::size_t>(width_);
  std::vector<std::int32_t> columns(width);
  for (std::int32_t x = 0; x < width_; ++x) columns[static_cast<std::size_t>(x)] = ColumnSamples(x);
  std::vector<std::uint8_t> row(width);
  std::int32_t madeFor = -1;
  for (std::int32_t y = 0; y < height_; ++y) {
    std::uint8_t* out = data + static_cast<std::ptrdiff_t>(y) * stride;
    const std::int32_t rows = RowSamples(y);
    if (rows == 0) {
      std::memset(out, 0, width);
      continue;
    }
    // The count changes only at the partly covered top and bottom rows, so the line is built at
    // most three times and copied otherwise.
    if (rows != madeFor) {
      for (std::size_t x = 0; x < width; ++x) {
        row[x] = Value(rows, columns[x]);
      }
      madeFor = rows;
    }
    std::memcpy(out, row.data(), width);
  }
}

Rect<std::int32_t> RectangleCoverage::GetFullArea() const {
  // Whole pixels of samples: from the first multiple of 8 to the last one.
  const auto full = [](std::int32_t first, std::int32_t end, std::int32_t limit, std::int32_t& from, std::int32_t& to) {
    // The start rounds up and the end down, dropping partly covered pixels: columns 8 to 20 give
    // pixel 1 alone.
    from = std::clamp(CeilShift(first, 3), 0, limit);
    to = std::clamp(end >> 3, 0, limit);
    return from < to;
  };
  std::int32_t left = 0, right = 0, top = 0, bottom = 0;
  if (!full(firstColumn_, endColumn_, width_, left, right) || !full(firstRow_, endRow_, height_, top, bottom)) {
    return Rect<std::int32_t>();
  }
  return Rect<std::int32_t>(left, top, right, bottom);
}

Rect<std::int32_t> RectangleCoverage::GetArea() const {
  // Pixels that hold a sample of [first, end): from first / 8 to (end - 1) / 8.
  const auto touched = [](std::int32_t first, std::int32_t end, std::int32_t limit, std::int32_t& from,
                          std::int32_t& to) {
    // A sliver can fall between samples: sides at 1.125 and 1.1875 both give column 9, and the
    // outward rounding below would still report pixel 1.
    if (first >= end) return false;
    from = std::clamp(first >> 3, 0, limit);
    to = std::clamp(CeilShift(end, 3), 0, limit);
    return from < to;
  };
  std::int32_t left = 0, right = 0, top = 0, bottom = 0;
  if (!touched(firstColumn_, endColumn_, width_, left, right) || !touched(firstRow_, endRow_, height_, top, bottom)) {
    return Rect<std::int32_t>();
  }
  return Rect<std::int32_t>(left, top, right, bottom);
}

}  // namespace Graphics
