#pragma once
// A Type 2 charstring of one glyph outline, without hints: the advance, then every contour as
// relative moves, lines and cubic curves, coordinates taken to thousandths of an em (1/256 unit
// steps where a face's em is not 1000 units). Quadratic segments become the cubic they equal.

#include <cstdint>
#include <vector>

namespace Core {

class Type2CharStringWriter {
 public:
  // `scale` takes the face's units to thousandths of an em.
  explicit Type2CharStringWriter(double scale) : scale_(scale) {}

  void SetAdvance(double advance) { advance_ = Quantise(advance); }
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void QuadTo(double cx, double cy, double x, double y);
  void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  // The charstring, ending in endchar.
  std::vector<std::uint8_t> Finish();

  // A charstring operand: the short integer forms, else 16.16 fixed; `steps` counts 1/256 units.
  static void PutNumber(std::vector<std::uint8_t>& out, std::int64_t steps);

 private:
  std::int64_t Quantise(double units) const;
  void PutPoint(std::int64_t x, std::int64_t y);
  void PutWidthOnce();

  double scale_;
  std::int64_t advance_ = 0;
  bool widthWritten_ = false;
  // The current point in 1/256 units, and in the face's own units for quadratic segments.
  std::int64_t x_ = 0, y_ = 0;
  double unitsX_ = 0, unitsY_ = 0;
  std::vector<std::uint8_t> out_;
};

}  // namespace Core
