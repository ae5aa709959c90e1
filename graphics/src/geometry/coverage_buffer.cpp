/*
 * Adds sample spans to a sorted list of runs by splitting runs at pixel boundaries and raising the
 * counts between them. A split appends the right part and leaves the left in place, so indices
 * survive growth and AddSpan can resume from the cell it touched last.
 */
#include "geometry/coverage_buffer.h"

namespace Graphics {

namespace {
constexpr std::size_t kReservedCells = 64;
}

CoverageBuffer::CoverageBuffer() {
  cells_.reserve(kReservedCells);
  Clear();
}

void CoverageBuffer::Clear() {
  cells_.clear();
  cells_.push_back({kTail, std::numeric_limits<std::int32_t>::min(), 0, kEndColumn});
  cells_.push_back({kTail, kEndColumn, 0, kEndColumn});
  last_ = kHead;
}

std::int32_t CoverageBuffer::SplitAt(std::int32_t from, std::int32_t x) {
  std::int32_t i = from;
  while (cells_[static_cast<std::size_t>(i)].nextX <= x) i = cells_[static_cast<std::size_t>(i)].next;
  Cell& cell = cells_[static_cast<std::size_t>(i)];
  if (cell.x == x) return i;
  // Both parts carry the same count, so a split alone changes no pixel's coverage.
  const Cell split{cell.next, x, cell.coverage, cell.nextX};
  const auto index = static_cast<std::int32_t>(cells_.size());
  cell.next = index;  // before push_back, which may move the cells
  cell.nextX = x;
  cells_.push_back(split);
  return index;
}

void CoverageBuffer::AddSpan(std::int32_t x0, std::int32_t x1, std::int32_t rows) {
  if (x0 >= x1) return;
  const std::int32_t c = x0 >> 3;
  const std::int32_t b = x1 >> 3;
  const std::int32_t from = cells_[static_cast<std::size_t>(last_)].x <= c ? last_ : kHead;
  const std::int32_t first = SplitAt(from, c);
  if (b == c) {
    SplitAt(first, c + 1);
    cells_[static_cast<std::size_t>(first)].coverage += rows * (x1 - x0);
    last_ = first;
    return;
  }
  // Takes off the samples left of x0 in advance, because the loop below gives this pixel a full
  // eight. For one row with x0 = 3 and x1 = 21, pixels 0, 1 and 2 gain 5, 8 and 5.
  if ((x0 & 7) != 0) {
    SplitAt(first, c + 1);
    cells_[static_cast<std::size_t>(first)].coverage -= rows * (x0 & 7);
  }
  // Split at b before adding, so that the run from b keeps its count.
  std::int32_t i = first;
  const std::int32_t end = SplitAt(first, b);
  while (i != end) {
    Cell& cell = cells_[static_cast<std::size_t>(i)];
    cell.coverage += rows * 8;
    i = cell.next;
  }
  last_ = end;
  if ((x1 & 7) != 0) {
    SplitAt(end, b + 1);
    cells_[static_cast<std::size_t>(end)].coverage += rows * (x1 & 7);
  }
}

std::int32_t CoverageBuffer::GetCoverage(std::int32_t column) const {
  std::int32_t i = kHead;
  // The tail links to itself, so the index test ends the walk for kEndColumn.
  while (cells_[static_cast<std::size_t>(i)].nextX <= column && i != kTail) {
    i = cells_[static_cast<std::size_t>(i)].next;
  }
  return cells_[static_cast<std::size_t>(i)].coverage;
}

}  // namespace Graphics
