#pragma once
// The drawings of a Type 3 font's glyphs, for a back end that keeps text as text: each glyph's
// procedure drawn in glyph space, its images masks painted in one colour, since the back end
// keeps the shape alone and shows it in the text's fill.

#include <cstdint>
#include <memory>

#include "graphics/glyph_drawings.h"

namespace Core {

class Type3FontResource;

class Type3GlyphDrawings : public Graphics::GlyphDrawings {
 public:
  // The font owns the drawings and outlives them.
  explicit Type3GlyphDrawings(const Type3FontResource& font) : font_(font) {}

  void DrawGlyph(std::uint32_t index, const std::shared_ptr<Graphics::RenderTarget>& target) override;

 private:
  const Type3FontResource& font_;
};

}  // namespace Core
