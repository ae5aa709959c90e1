#pragma once
// The sixteen blend functions of the software back end on straight 8-bit colour channels, and
// the lookup from blend mode to function (values outside 0..15 act as Normal).

#include <cstdint>

#include "software/sw_span_context.h"

namespace Graphics {

SwBlendFunction GetSwBlendFunction(std::int32_t blendMode);

}  // namespace Graphics
