#pragma once
// What a render target that keeps text as text (a printer page) offers besides the fills of
// RenderTarget: text handed over as glyphs of its font. Targets without it are given the glyphs'
// outline instead.

#include <cstdint>
#include <memory>

#include "graphics/glyph_run.h"

namespace Graphics {

class Brush;
class GlyphFont;

class GlyphRunTarget {
 public:
  // Draws as FillGeometry of the run's outline would (same clip, masks, blend mode and layer),
  // showing the glyphs in their font where the target can; a run without outline or glyphs, or
  // an empty brush, draws nothing.
  virtual void FillGlyphRun(const GlyphRun& run, std::shared_ptr<Brush> brush) = 0;
  // Whether FillGlyphRun, in the target's current state, shows glyph `index` of a font whose
  // glyphs are drawings (GlyphFont::GetDrawings) as a glyph of that font. The first question
  // for a glyph draws it (once per output document); a glyph whose drawing is more than a shape
  // (an image in colour, a mask, a layer) is not shown, nor is any glyph under a soft mask or in
  // a knockout group. The caller draws such glyphs itself, and leaves them out of the run.
  virtual bool CanShowDrawnGlyph(const std::shared_ptr<GlyphFont>& font, std::uint32_t index) = 0;

 protected:
  GlyphRunTarget() = default;
  GlyphRunTarget(const GlyphRunTarget&) = default;
  GlyphRunTarget& operator=(const GlyphRunTarget&) = default;
  ~GlyphRunTarget() = default;
};

}  // namespace Graphics
