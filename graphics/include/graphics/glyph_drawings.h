#pragma once
// The glyphs of a font without a program (a Type 3 font): each glyph is a drawing, made on
// demand. A back end that keeps text as text asks for each glyph's drawing once per output
// document and keeps what it was given, so the glyph is drawn once however often it is shown.

#include <cstdint>
#include <memory>

namespace Graphics {

class RenderTarget;

class GlyphDrawings {
 public:
  GlyphDrawings() = default;
  GlyphDrawings(const GlyphDrawings&) = delete;
  GlyphDrawings& operator=(const GlyphDrawings&) = delete;
  virtual ~GlyphDrawings() = default;

  // Draws glyph `index` onto `target` (in a pass), whose transform maps the glyph's own space (y
  // up, the space a run's glyph matrices start from) on. Only the shape counts: the glyph is
  // shown in the text's fill.
  virtual void DrawGlyph(std::uint32_t index, const std::shared_ptr<RenderTarget>& target) = 0;
};

}  // namespace Graphics
