#pragma once
// The cairo font faces of one output document, one per font program it shows glyphs of. Each
// face opens its program with a FreeType library of its own, which only cairo uses (the caller's
// faces stay with the caller's threads), and lives as long as cairo holds it: the PDF surface
// embeds the glyphs it was shown when the document is finished. A font without a program gets a
// user font face that keeps its glyphs' drawings (gdi_drawn_glyphs.h). A font object that brings
// a program already shown (each page's own font object once the page before it was let go) gets
// that program's face, so the document embeds each program once, not once a page.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Graphics {

class GlyphFont;

using CairoFontFace = std::shared_ptr<cairo_font_face_t>;

class GdiFontFaces {
 public:
  // Empty when FreeType cannot open the program: its glyphs are then filled as outlines.
  CairoFontFace FaceOf(const std::shared_ptr<GlyphFont>& font);

 private:
  // A font program: its bytes, or else its file, and the face in it.
  struct Program {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::string path;
    long faceIndex = 0;
    CairoFontFace face;
  };

  // The face already made for the program the font brings; empty when there is none.
  CairoFontFace ShownProgram(const GlyphFont& font, std::size_t hash) const;

  // Keyed by address; the weak pointer tells a font from a later one at the same address.
  std::unordered_map<const GlyphFont*, std::pair<std::weak_ptr<GlyphFont>, CairoFontFace>> faces_;
  std::size_t pruneAt_ = 64;
  // The faces opened from programs, by a hash of the program.
  std::unordered_multimap<std::size_t, Program> programs_;
};

}  // namespace Graphics
