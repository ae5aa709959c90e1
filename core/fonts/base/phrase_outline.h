#pragma once
// The glyph outlines of one phrase drawn from one face, as one geometry in the space the phrase's
// text matrix maps into. Each glyph, in em units, goes through its glyph matrix (size, horizontal
// scaling and rise; for vertical writing the shift from the vertical origin) and the text matrix
// moved past the characters before it. A glyph without outline (a space) adds nothing but still
// moves the pen. The fill rule is left to the drawing.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "common/math/matrix.h"
#include "core/content/text/phrase.h"
#include "core/fonts/base/font_resource.h"

namespace Graphics {
class Geometry;
}

namespace Core {

class FreeTypeFace;

// An empty geometry without a face.
std::shared_ptr<Graphics::Geometry> BuildPhraseOutline(FreeTypeFace* face, const CPhrase& phrase);

// The same walk, one glyph at a time: `find(glyph)` gives what the caller draws of the glyph (a
// pointer, empty for a glyph without outline) and `visit(found, glyphMatrix)` gets each non-empty
// one with its matrix from em units into the space the text matrix maps into. A template, as
// it runs once per glyph of every page.
template <class Find, class Visit>
void ForEachPhraseGlyph(const CPhrase& phrase, Find&& find, Visit&& visit) {
  const TextState& state = phrase.GetTextState();
  const FontResource* font = state.font.GetFont().get();
  const bool vertical = font && font->IsVertical();
  const float size = state.font.GetSize();
  const float scaleX = vertical ? size : size * state.horizontalScaling / 100.0f;
  Math::Matrix pen = state.textMatrix;
  const TextChars& chars = phrase.GetChars();
  if (!vertical) {
    // Horizontal text moves by each character's width alone (TextChar::Advance), so the walk
    // reads only the glyph and the width.
    for (std::size_t i = 0; i < chars.size(); ++i) {
      if (auto found = find(static_cast<std::uint32_t>(std::max(chars.GlyphAt(i), 0))))
        visit(std::move(found), Math::Matrix(scaleX, 0, 0, size, 0, state.rise) * pen);
      pen.Translate(chars.WidthAt(i), 0.0f, true);
    }
    return;
  }
  for (const auto c : chars) {
    if (auto found = find(static_cast<std::uint32_t>(std::max(c.glyph, 0)))) {
      // The glyph hangs from its vertical origin: the position vector (thousandths of text space)
      // leads from the horizontal origin to it.
      const VerticalMetrics metrics = font->GetVerticalMetrics(c.code);
      float dx = 0, dy = state.rise;
      dx -= metrics.vx / 1000.0f * size;
      dy -= metrics.vy / 1000.0f * size;
      visit(std::move(found), Math::Matrix(scaleX, 0, 0, size, dx, dy) * pen);
    }
    c.AdvanceMatrix(state, pen);
  }
}

}  // namespace Core
