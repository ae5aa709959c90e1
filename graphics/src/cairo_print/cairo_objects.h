#pragma once
// Shared holders of cairo's reference-counted objects: each holder owns one reference and gives it
// back when the last copy goes. Only the print back end sees cairo.

#include <memory>

#include "cairo_print/cairo_library.h"
#include "graphics/matrix.h"

namespace Graphics {

using CairoContext = std::shared_ptr<cairo_t>;
using CairoSurface = std::shared_ptr<cairo_surface_t>;
using CairoPattern = std::shared_ptr<cairo_pattern_t>;

// Each takes over the reference the caller holds (a null pointer gives an empty holder).
inline CairoContext AdoptContext(cairo_t* context) {
  return context ? CairoContext(context, Cairo().cairo_destroy) : CairoContext();
}
inline CairoSurface AdoptSurface(cairo_surface_t* surface) {
  return surface ? CairoSurface(surface, Cairo().cairo_surface_destroy) : CairoSurface();
}
inline CairoPattern AdoptPattern(cairo_pattern_t* pattern) {
  return pattern ? CairoPattern(pattern, Cairo().cairo_pattern_destroy) : CairoPattern();
}

inline cairo_matrix_t ToCairoMatrix(const Matrix& m) {
  cairo_matrix_t result;
  Cairo().cairo_matrix_init(&result, m.a, m.b, m.c, m.d, m.e, m.f);
  return result;
}

}  // namespace Graphics
