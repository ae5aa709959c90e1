#pragma once
// What a render target that keeps text as text (a printer page) offers besides the fills of
// RenderTarget: text handed over as glyphs of its font. Targets without it are given the glyphs'
// outline instead.

#include <memory>

#include "graphics/glyph_run.h"

namespace Graphics {

class Brush;

class GlyphRunTarget {
 public:
  // Draws as FillGeometry of the run's outline would (same clip, masks, blend mode and layer),
  // showing the glyphs in their font where the target can; a run without outline or glyphs, or
  // an empty brush, draws nothing.
  virtual void FillGlyphRun(const GlyphRun& run, std::shared_ptr<Brush> brush) = 0;

 protected:
  GlyphRunTarget() = default;
  GlyphRunTarget(const GlyphRunTarget&) = default;
  GlyphRunTarget& operator=(const GlyphRunTarget&) = default;
  ~GlyphRunTarget() = default;
};

}  // namespace Graphics
