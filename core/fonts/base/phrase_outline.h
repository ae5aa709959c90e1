#pragma once
// The glyph outlines of one phrase drawn from one face, as one geometry in the space the phrase's
// text matrix maps into. Each glyph, in em units, goes through its glyph matrix (size, horizontal
// scaling and rise; for vertical writing the shift from the vertical origin) and the text matrix
// moved past the characters before it. A glyph without outline (a space) adds nothing but still
// moves the pen. The fill rule is left to the drawing.

#include <cstdint>
#include <functional>
#include <memory>

namespace Graphics {
class Geometry;
}

namespace Math {
class Matrix;
}

namespace Core {

class CPhrase;
class FreeTypeFace;

// An empty geometry without a face.
std::shared_ptr<Graphics::Geometry> BuildPhraseOutline(FreeTypeFace* face, const CPhrase& phrase);
// The same walk, one glyph at a time: `visit` gets each glyph that has an outline and its matrix
// from em units into the space the text matrix maps into.
void ForEachPhraseGlyph(FreeTypeFace& face, const CPhrase& phrase,
                        const std::function<void(std::uint32_t glyph, const Math::Matrix& glyphMatrix)>& visit);

}  // namespace Core
