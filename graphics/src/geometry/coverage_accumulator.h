#pragma once
// The coverage of one pixel row gathered in flat arrays over the columns a geometry can reach,
// for shapes narrow enough to hold them: a span costs four additions wherever it lands, and
// handing the row over walks only the pixels where a span starts or ends (one bit each), so the
// cost grows with the spans and not with the width they cover. The runs handed over are those a
// CoverageBuffer fed the same spans holds, merged wherever neighbours are equal.

#include <cstdint>
#include <vector>

#include "geometry/coverage_buffer.h"
#include "graphics/graphics_base.h"

namespace Graphics {

class CoverageAccumulator : public GraphicsBase {
 public:
  // Pixel columns a geometry may span and still be gathered here.
  static constexpr std::int32_t kWidestColumns = 1 << 16;

  // Readies the arrays for pixel columns first ... last (inclusive); the row must be empty.
  void Reset(std::int32_t first, std::int32_t last);

  // As CoverageBuffer::AddSpan, for sample columns within the columns given to Reset.
  void AddSpan(std::int32_t x0, std::int32_t x1, std::int32_t rows) {
    if (x0 >= x1) return;
    const std::int32_t c = (x0 >> 3) - origin_;
    const std::int32_t b = (x1 >> 3) - origin_;
    full_[static_cast<std::size_t>(c)] += 8 * rows;
    own_[static_cast<std::size_t>(c)] -= rows * (x0 & 7);
    full_[static_cast<std::size_t>(b)] -= 8 * rows;
    own_[static_cast<std::size_t>(b)] += rows * (x1 & 7);
    marks_[static_cast<std::size_t>(c) >> 6] |= std::uint64_t{1} << (c & 63);
    marks_[static_cast<std::size_t>(b) >> 6] |= std::uint64_t{1} << (b & 63);
    low_ = c < low_ ? c : low_;
    high_ = b > high_ ? b : high_;
  }

  bool IsEmpty() const { return high_ < low_; }

  // Writes the row's runs into `buffer` (cleared first) and empties the row.
  void MoveRowTo(CoverageBuffer& buffer);

 private:
  std::int32_t origin_ = 0;
  std::vector<std::int32_t> full_;  // per pixel: change of the count of whole covered samples
  std::vector<std::int32_t> own_;  // per pixel: samples of the pixel's own partial spans
  std::vector<std::uint64_t> marks_;  // per pixel: a span starts or ends there
  std::int32_t low_ = 1;  // the marked pixels' range, empty when high_ < low_
  std::int32_t high_ = 0;
};

}  // namespace Graphics
