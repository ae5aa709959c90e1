#pragma once
// A soft mask as the hardware back end draws it: a colour source and how a sample of it becomes
// the mask value (alpha, inverted alpha, luminosity, inverted luminosity).
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>

#include "gles/d3d9_color_source.h"
#include "graphics/enumerations.h"

namespace Graphics {

struct D3D9MaskSource {
  std::shared_ptr<D3D9ColorSource> source;
  SoftMaskType::Enum type = SoftMaskType::Alpha;
};

}  // namespace Graphics
