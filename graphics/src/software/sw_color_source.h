#pragma once
// A colour source of the software back end: the premultiplied colour of every pixel of a span,
// evaluated at integer pixel positions of the sub target being drawn.

#include <cstdint>

namespace Graphics {

class SwColorSource {
 public:
  SwColorSource() = default;
  SwColorSource(const SwColorSource&) = delete;
  SwColorSource& operator=(const SwColorSource&) = delete;
  virtual ~SwColorSource() = default;

  // Writes the colours of pixels x0 .. x1 - 1 of row y to out[0 .. x1 - x0 - 1]; nothing when
  // x1 <= x0.
  virtual void GetSpan(int x0, int x1, int y, std::uint32_t* out) = 0;
};

}  // namespace Graphics
