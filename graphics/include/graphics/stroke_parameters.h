#pragma once
// How a stroke is outlined: joins, caps, the miter limit and the dash pattern.

#include <cstdint>
#include <vector>

namespace Graphics {

struct LineJoin {
  enum Enum : std::int32_t { Miter = 0, Round = 1, Bevel = 2 };
};

struct LineCap {
  enum Enum : std::int32_t { Flat = 0, Round = 1, Square = 2 };
};

struct StrokeParameters {
  LineJoin::Enum lineJoin = LineJoin::Miter;
  LineCap::Enum lineCap = LineCap::Flat;
  float miterLimit = 10.0f;
  // Alternating dash and gap lengths, starting with a dash; empty for a solid line. Lengths are in
  // the units of the path being stroked (device pixels for hairlines).
  std::vector<float> dashes;
  // The distance into the pattern at which each stroke starts.
  float dashOffset = 0.0f;
};

}  // namespace Graphics
