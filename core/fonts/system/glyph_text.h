#pragma once
// Short interface texts (ruler numbers, labels) drawn by filling the glyph outlines of an
// installed face on a render target, so that they scale and turn with every other drawing.
//
// Placement: with T the target's transform, s the size, A and D the face's ascender and
// descender and U its units per em, a point (x, y) of the n-th glyph's outline (em units, y up)
// lands at T(s * (x + X_n), s * ((A - D) / U - y)), X_n being the advances of the glyphs before
// it. The baseline so lies (A - D) / U * s below the origin, and the whole line fits below it.
// Text is taken code point by code point; a face without a glyph for one draws its empty glyph.

#include <memory>
#include <string>

#include "graphics/rect.h"

namespace Graphics {
class Brush;
class RenderTarget;
}  // namespace Graphics

namespace Core {

class FreeTypeFace;

// Fills the text's glyphs with the brush at the target's current origin; nothing without a face.
// The target's transform is the same afterwards.
void DrawGlyphText(Graphics::RenderTarget& target, const std::shared_ptr<Graphics::Brush>& brush,
                   const std::shared_ptr<FreeTypeFace>& face, float size, const std::wstring& text);

// The box of the text's glyph outlines (their points, control points included) in the target's
// device space; (0, 0, 0, 0) without a face or for a text whose glyphs have no outline (blanks).
Graphics::Rect<float> MeasureGlyphText(const Graphics::RenderTarget& target, const std::shared_ptr<FreeTypeFace>& face,
                                       float size, const std::wstring& text);

// The face's ascender and descender in thousandths of an em (the descender negative); 0 for a
// face without units per em.
float GetAscent1000(FreeTypeFace& face);
float GetDescent1000(FreeTypeFace& face);

}  // namespace Core
