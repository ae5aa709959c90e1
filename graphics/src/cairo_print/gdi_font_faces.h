#pragma once
// The cairo font faces of one output document, one per font program it shows glyphs of. Each
// face opens its program with a FreeType library of its own, which only cairo uses (the caller's
// faces stay with the caller's threads), and lives as long as cairo holds it: the PDF surface
// embeds the glyphs it was shown when the document is finished. A font without a program gets a
// user font face that keeps its glyphs' drawings (gdi_drawn_glyphs.h).

#include <cairo.h>

#include <memory>
#include <unordered_map>
#include <utility>

namespace Graphics {

class GlyphFont;

using CairoFontFace = std::shared_ptr<cairo_font_face_t>;

class GdiFontFaces {
 public:
  // Empty when FreeType cannot open the program: its glyphs are then filled as outlines.
  CairoFontFace FaceOf(const std::shared_ptr<GlyphFont>& font);

 private:
  // Keyed by address; the weak pointer tells a font from a later one at the same address.
  std::unordered_map<const GlyphFont*, std::pair<std::weak_ptr<GlyphFont>, CairoFontFace>> faces_;
  std::size_t pruneAt_ = 64;
};

}  // namespace Graphics
