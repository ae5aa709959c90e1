#pragma once
// Keeps a dropped object on its page: the displacement that brings an outline lying wholly off
// the limits back to their edge. An outline that still overlaps the limits by any amount stays.

#include "common/math/point.h"
#include "common/math/tetragon.h"

namespace Tools {

// `size`: the limits' width and height; `outline` already in the limits' frame (their lower-left
// corner at the origin).
Math::Point GetPageReturnOffset(const Math::Point& size, const Math::Tetragon& outline);

}  // namespace Tools
