#pragma once
// A soft mask of the software back end: a colour source read per pixel and the rule that turns
// each sample into a mask value.

#include <memory>

#include "graphics/enumerations.h"
#include "software/sw_color_source.h"

namespace Graphics {

struct SwSoftMask {
  std::shared_ptr<SwColorSource> source;
  SoftMaskType::Enum type = SoftMaskType::Alpha;
};

}  // namespace Graphics
