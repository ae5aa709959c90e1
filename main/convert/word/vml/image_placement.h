#pragma once
// Where a picture or a drawing stands on the Word page: its upright box in page centimetres, the
// turn in degrees and whether it is flipped (both ways).

#include <cstdint>

#include "common/math/rectangle.h"

namespace Converter::WordConverter {

struct ImagePlacement {
  Math::Rectangle box;
  float rotation = 0;
  std::uint8_t flipped = 0;
};

}  // namespace Converter::WordConverter
