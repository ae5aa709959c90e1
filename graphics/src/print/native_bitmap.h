#pragma once
// What a native bitmap handle holds here: a cairo image surface, one reference of it.

#include "graphics/bitmap.h"
#include "print/cairo_objects.h"

namespace Graphics {

struct NativeBitmap {
  CairoSurface surface;
};

}  // namespace Graphics
