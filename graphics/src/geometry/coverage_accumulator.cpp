#include "geometry/coverage_accumulator.h"

#include <algorithm>
#include <bit>

namespace Graphics {

void CoverageAccumulator::Reset(std::int32_t first, std::int32_t last) {
  origin_ = first;
  // One column to spare past the last, where a span ending on the last pixel's right edge lands.
  const auto size = static_cast<std::size_t>(last - first + 2);
  // The arrays are zero outside a row being gathered, so growing them is all there is to do.
  if (full_.size() < size) {
    full_.resize(size, 0);
    own_.resize(size, 0);
    marks_.resize((size + 63) / 64, 0);
  }
  low_ = 1;
  high_ = 0;
}

void CoverageAccumulator::MoveRowTo(CoverageBuffer& buffer) {
  buffer.Clear();
  std::int32_t count = 0;  // whole samples covered right of the last marked pixel
  for (std::int32_t word = low_ >> 6, lastWord = high_ >> 6; word <= lastWord; ++word) {
    std::uint64_t bits = marks_[static_cast<std::size_t>(word)];
    marks_[static_cast<std::size_t>(word)] = 0;
    while (bits != 0) {
      const std::int32_t p = word * 64 + std::countr_zero(bits);
      bits &= bits - 1;
      count += full_[static_cast<std::size_t>(p)];
      const std::int32_t own = own_[static_cast<std::size_t>(p)];
      full_[static_cast<std::size_t>(p)] = 0;
      own_[static_cast<std::size_t>(p)] = 0;
      buffer.AppendRun(origin_ + p, count + own);
      buffer.AppendRun(origin_ + p + 1, count);
    }
  }
  low_ = 1;
  high_ = 0;
}

}  // namespace Graphics
