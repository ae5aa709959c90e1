#pragma once
// What a native bitmap handle holds here: a cairo image surface, one reference of it.

#include "cairo_print/cairo_objects.h"
#include "graphics/bitmap.h"

namespace Graphics {

struct NativeBitmap {
  CairoSurface surface;
};

}  // namespace Graphics
