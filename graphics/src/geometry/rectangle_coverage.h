#pragma once
// The coverage the rasteriser gives a rectangle whose edges run along the axes, worked out without
// scanning it. Its two vertical sides cover the same sample columns on every sample row and its
// two horizontal sides bound the sample rows, so a pixel's count of covered samples is the product
// of its covered rows and columns: the same snapping and sample rules as Rasterizer, the same
// numbers, at the cost of one pass over the pixels.

#include <cstddef>
#include <cstdint>

#include "graphics/rect.h"

namespace Graphics {

class RectangleCoverage {
 public:
  // `rect` in pixels of an area `width` x `height` pixels (the rasteriser's clip rectangle).
  RectangleCoverage(const Rect<float>& rect, std::int32_t width, std::int32_t height);

  // Covered sample rows of a pixel row, sample columns of a pixel column: 0 to 8.
  std::int32_t RowSamples(std::int32_t y) const;
  std::int32_t ColumnSamples(std::int32_t x) const;

  // Writes every pixel of the area as a shape fill of the rectangle writes it over zeros: 4 n - 1
  // for n covered samples, 0 where none is.
  void Write(std::uint8_t* data, std::ptrdiff_t stride) const;

  // The pixels with all 64 samples covered; empty when there are none.
  Rect<std::int32_t> GetFullArea() const;
  // The pixels with any sample covered; empty when there are none.
  Rect<std::int32_t> GetArea() const;

  // What Write gives a pixel that has `rows` covered sample rows and `columns` covered columns.
  static std::uint8_t Value(std::int32_t rows, std::int32_t columns) {
    const std::int32_t count = rows * columns;
    return count > 0 ? static_cast<std::uint8_t>(4 * count - 1) : std::uint8_t{0};
  }

 private:
  static std::int32_t Overlap(std::int32_t pixel, std::int32_t first, std::int32_t end);

  std::int32_t width_;
  std::int32_t height_;
  // Sample rows and columns covered, end exclusive.
  std::int32_t firstRow_ = 0;
  std::int32_t endRow_ = 0;
  std::int32_t firstColumn_ = 0;
  std::int32_t endColumn_ = 0;
};

}  // namespace Graphics
