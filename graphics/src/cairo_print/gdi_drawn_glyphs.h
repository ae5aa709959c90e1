#pragma once
// The glyphs of one font without a program (GlyphFont::GetDrawings) in one output document, and
// the cairo user font that shows them. Each glyph is drawn once, when first asked for, into a
// list of shapes in its own space (gdi_glyph_recorder.h); cairo asks the face for a glyph when
// it shows it and again, perhaps, when it writes the document, after the caller's drawings may
// be gone, so the face draws from the shapes it keeps and never from the caller's drawing. cairo
// writes such a font as a Type 3 font of shapes: colours are left to the text's fill.

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "cairo_print/cairo_objects.h"
#include "graphics/geometry.h"
#include "graphics/matrix.h"

namespace Graphics {

class GlyphDrawings;

// One fill of a glyph, in the glyph's own space (y up).
struct GdiGlyphShape {
  struct Clip {
    std::shared_ptr<Geometry> geometry;
    Matrix transform;
  };
  std::shared_ptr<Geometry> geometry;
  Matrix transform;
  std::vector<Clip> clips;  // each narrows the ones before
  // The fill is laid through this mask (an image mask); empty for a plain fill.
  CairoPattern mask;
};

struct GdiDrawnGlyph {
  std::vector<GdiGlyphShape> shapes;
  // Whether the drawing is shapes alone, which a cairo user font keeps.
  bool kept = true;
  bool hasAdvance = false;
  double advance = 0.0;
};

// Owned by its face, and gone with it.
class GdiDrawnGlyphs {
 public:
  // A new user font face with glyphs of its own; empty when cairo cannot make it. cairo works out
  // a user font's glyphs in fixed point, assuming an em of about one unit: the face's space is
  // the glyphs' own scaled down by `unitsPerEm`.
  static std::shared_ptr<cairo_font_face_t> CreateFace(double unitsPerEm);
  // The glyphs of a face CreateFace made; null for another face.
  static GdiDrawnGlyphs* Of(cairo_font_face_t* face);

  // Draws the glyph on first use; whether the user font shows it.
  bool IsKept(std::uint32_t index, GlyphDrawings& drawings);
  double GetUnitsPerEm() const { return unitsPerEm_; }
  // The first advance given for a glyph is the one its font is written with.
  void NoteAdvance(std::uint32_t index, double advance);

 private:
  static cairo_status_t Render(cairo_scaled_font_t* font, unsigned long index, cairo_t* context,
                               cairo_text_extents_t* extents);

  double unitsPerEm_ = 1.0;
  std::unordered_map<std::uint32_t, GdiDrawnGlyph> glyphs_;
};

}  // namespace Graphics
