#pragma once
// One polygon side of the rasteriser, in its fixed-point format (128 units per pixel), stepped
// exactly from sample row to sample row. For sample row k the side's exact crossing is
// X = 16 x - error / dy; x = ceil(X / 16) is the first sample column not left of it.

#include <cstdint>

namespace Graphics {

struct RasterEdge {
  std::int32_t firstRow;  // first sample row (inclusive)
  std::int32_t endRow;  // end sample row (exclusive)
  std::int32_t x;  // sample column of the current row
  std::int32_t error;  // 0 <= error < q
  std::int32_t step;  // floor(dx / dy)
  std::int32_t remainder;  // 16 (dx - step dy)
  std::int32_t q;  // 16 dy
  std::int32_t direction;  // +1 downwards, -1 upwards
  std::int32_t xTop;  // the side, oriented downwards
  std::int32_t yTop;
  std::int32_t dx;
  std::int32_t dy;
  std::int32_t nextInRow;  // the next edge starting on the same row, or -1

  // Places the edge on sample row `row`.
  void SeekRow(std::int32_t row);

  // Without a branch: whether the error wraps is as good as random from row to row.
  void Advance() {
    error -= remainder;
    const std::int32_t borrow = error >> 31;  // -1 when the error went below 0, else 0
    error += q & borrow;
    x += step - borrow;
  }

  // The exact crossing of the horizontal line y (in pixels), in pixels.
  double CrossingAt(double y) const;
};

}  // namespace Graphics
