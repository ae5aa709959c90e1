#pragma once
// The 2 x 2 reduction that builds each mip level from the one before: every output channel is
// the truncated mean of four input values. The last column and row of an odd-sized level are
// averaged with themselves.

#include <cstdint>

#include "graphics/pixel_format.h"
#include "graphics/size.h"

namespace Graphics {

// Reduces `from` (rows `fromPitch` bytes apart) into a level of half its size (at least 1 x 1) at
// `to`. Raises "Bad format for downsampling" for indexed and 1-bit formats.
void ReduceMipLevel(PixelFormat::Enum format, const std::uint8_t* from, int fromPitch, const Size<int>& fromSize,
                    std::uint8_t* to, int toPitch);

// Whether ReduceMipLevel takes the format.
bool CanReduceMipLevel(PixelFormat::Enum format);

Size<int> NextMipSize(const Size<int>& size);

}  // namespace Graphics
