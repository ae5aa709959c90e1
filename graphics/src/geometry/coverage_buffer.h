#pragma once
// The coverage of one pixel row as runs: a sorted singly linked list of cells (first pixel
// column of the run, count of covered samples, 0 to 64 for a finished row), between a head cell
// at the lowest and a tail cell at the highest 32-bit integer. A pixel's count is that of the last
// cell starting at or before it.
//
// Cells live in one array that keeps its capacity when the buffer is cleared, so that a buffer
// reused row after row stops allocating once it has seen its widest row. The buffer remembers the
// cell it touched last, so spans added from left to right are found without walking the list.

#include <cstdint>
#include <limits>
#include <vector>

#include "graphics/graphics_base.h"

namespace Graphics {

class CoverageBuffer : public GraphicsBase {
 public:
  struct Cell {
    std::int32_t next;  // index of the next cell; the tail links to itself
    std::int32_t x;  // first pixel column of the run
    std::int32_t coverage;  // samples covered in each pixel of the run
    std::int32_t nextX;  // x of the next cell (one past the run), so a walk reads one cell per step
  };

  static constexpr std::int32_t kHead = 0;
  static constexpr std::int32_t kTail = 1;
  static constexpr std::int32_t kEndColumn = std::numeric_limits<std::int32_t>::max();

  CoverageBuffer();

  // Back to no coverage, keeping the cell storage.
  void Clear();
  bool IsEmpty() const { return cells_[kHead].next == kTail; }

  // Adds the samples x0 ... x1 - 1 (sample columns, eight to a pixel) of one sample row, or of
  // `rows` sample rows that cover the same columns.
  void AddSpan(std::int32_t x0, std::int32_t x1, std::int32_t rows = 1);

  // Sets the coverage from pixel column `x` on, for a buffer built from the left: `x` is never
  // less than the last one appended since Clear. A run equal to its left neighbour merges into it;
  // a second call at the same column replaces the first.
  void AppendRun(std::int32_t x, std::int32_t coverage);

  std::int32_t GetCoverage(std::int32_t column) const;
  const Cell& GetCell(std::int32_t index) const { return cells_[static_cast<std::size_t>(index)]; }

  // Calls f(first column, end column, coverage) for every run whose coverage is not 0, from the
  // left.
  template <typename F>
  void ForEachRun(F&& f) const {
    for (std::int32_t i = cells_[kHead].next; i != kTail;) {
      const Cell& cell = cells_[static_cast<std::size_t>(i)];
      if (cell.coverage != 0) f(cell.x, cell.nextX, cell.coverage);
      i = cell.next;
    }
  }

 private:
  // The cell that starts at `x`, split off the run holding it when there is none; the search
  // starts at `from`, which must start at or before `x`.
  std::int32_t SplitAt(std::int32_t from, std::int32_t x);

  std::vector<Cell> cells_;
  std::int32_t last_ = kHead;
};

// Inline: the accumulator calls it twice for every pixel where a span starts or ends.
inline void CoverageBuffer::AppendRun(std::int32_t x, std::int32_t coverage) {
  // Built from the left, the cells after the head sit in the array in their list order.
  last_ = kHead;
  const auto size = static_cast<std::int32_t>(cells_.size());
  const std::int32_t lastIndex = size > 2 ? size - 1 : kHead;
  Cell& last = cells_[static_cast<std::size_t>(lastIndex)];
  if (lastIndex != kHead && last.x == x) {
    Cell& before = cells_[static_cast<std::size_t>(lastIndex == 2 ? kHead : lastIndex - 1)];
    if (before.coverage == coverage) {
      before.next = kTail;
      before.nextX = kEndColumn;
      cells_.pop_back();
    } else {
      last.coverage = coverage;
    }
    return;
  }
  if (last.coverage == coverage) return;
  last.next = size;
  last.nextX = x;
  cells_.push_back({kTail, x, coverage, kEndColumn});  // may move the cells: `last` is not used after
}

}  // namespace Graphics
