/*
 * Merges a phrase's glyph outlines into one geometry: ForEachPhraseGlyph looks each glyph up in
 * the face, and the second callback transforms what it finds into the shared result, which is
 * never a null pointer.
 */
#include "core/fonts/base/phrase_outline.h"

#include "core/content/elements/matrix_helpers.h"
#include "core/fonts/faces/free_type_face.h"
#include "graphics/geometry.h"

namespace Core {

std::shared_ptr<Graphics::Geometry> BuildPhraseOutline(FreeTypeFace* face, const CPhrase& phrase) {
  auto result = std::make_shared<Graphics::Geometry>();
  if (!face) return result;
  Graphics::Matrix transform;
  ForEachPhraseGlyph(
      phrase, [face](std::uint32_t glyph) { return face->GetGlyphOutline(glyph); },
      [&](const std::shared_ptr<Graphics::Geometry>& outline, const Math::Matrix& glyphMatrix) {
        outline->Transform(ToGraphicsMatrix(transform, glyphMatrix), result);
      });
  return result;
}

}  // namespace Core
