#include "core/fonts/base/phrase_outline.h"

#include <cmath>

#include "core/content/elements/matrix_helpers.h"
#include "core/content/text/phrase.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/faces/free_type_face.h"
#include "graphics/geometry.h"

namespace Core {

void ForEachPhraseGlyph(FreeTypeFace& face, const CPhrase& phrase,
                        const std::function<void(std::uint32_t glyph, const Math::Matrix& glyphMatrix)>& visit) {
  const TextState& state = phrase.GetTextState();
  const FontResource* font = state.font.GetFont().get();
  const bool vertical = font && font->IsVertical();
  const float size = state.font.GetSize();
  const float scaleX = vertical ? size : size * state.horizontalScaling / 100.0f;
  Math::Matrix pen = state.textMatrix;
  for (const auto& c : phrase.GetChars()) {
    const auto glyph = static_cast<std::uint32_t>(std::max(c->glyph, 0));
    if (face.GetGlyphOutline(glyph)) {
      float dx = 0, dy = state.rise;
      if (vertical) {
        // The glyph hangs from its vertical origin: the position vector (thousandths of text space)
        // leads from the horizontal origin to it.
        const VerticalMetrics metrics = font->GetVerticalMetrics(c->code);
        dx -= metrics.vx / 1000.0f * size;
        dy -= metrics.vy / 1000.0f * size;
      }
      visit(glyph, Math::Matrix(scaleX, 0, 0, size, dx, dy) * pen);
    }
    c->AdvanceMatrix(state, pen);
  }
}

std::shared_ptr<Graphics::Geometry> BuildPhraseOutline(FreeTypeFace* face, const CPhrase& phrase) {
  auto result = std::make_shared<Graphics::Geometry>();
  if (!face) return result;
  Graphics::Matrix transform;
  ForEachPhraseGlyph(*face, phrase, [&](std::uint32_t glyph, const Math::Matrix& glyphMatrix) {
    face->GetGlyphOutline(glyph)->Transform(ToGraphicsMatrix(transform, glyphMatrix), result);
  });
  return result;
}

}  // namespace Core
