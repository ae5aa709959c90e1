#pragma once
// The glyph outlines of one phrase drawn from one face, as one geometry in the space the phrase's
// text matrix maps into. Each glyph, in em units, goes through its glyph matrix (size, horizontal
// scaling and rise; for vertical writing the shift from the vertical origin) and the text matrix
// moved past the characters before it. A glyph without outline (a space) adds nothing but still
// moves the pen. The fill rule is left to the drawing.

#include <memory>

namespace Graphics {
class Geometry;
}

namespace Core {

class CPhrase;
class FreeTypeFace;

// An empty geometry without a face.
std::shared_ptr<Graphics::Geometry> BuildPhraseOutline(FreeTypeFace* face, const CPhrase& phrase);

}  // namespace Core
