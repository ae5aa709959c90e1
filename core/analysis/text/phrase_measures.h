#pragma once
// What the phrase grouping measures of one phrase, under a matrix that takes the phrase's element
// space to the page (the identity for a phrase of the page itself, the placement of the forms
// around it otherwise). Measured once per phrase as it is met, so that a phrase inside a scaled
// form compares with its group in one space.

#include <string>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"

namespace Core {

class CPhrase;

struct PhraseMeasures {
  // The decomposition of the element matrix under the placement.
  bool mirrored = false;
  float angle = 0;
  float shear = 0;
  // The origin in the phrase's unturned placement frame (scale and translation only).
  Math::Point origin;
  // Origin, advance width, ascent and descent in the placement frame, where the line runs along x
  // whatever its angle on the page.
  Math::Rectangle placementRect;
  // The placement rectangle without the character spacing after the last glyph: the run's extent
  // along the line. A producer that spaces letters starts the next run at that glyph, not at the
  // pen, so this is what a phrase is compared with when it asks to join a group.
  Math::Rectangle lineRect;
  // The placement rectangle turned onto the page, bottom-up.
  Math::Rectangle bounds;
  // (space width × size + Tc) × Tz / 100 along the line; 0 when the font has no space width. Word
  // spacing is left out: it widens only the spaces a run draws, which its box already holds, and a
  // producer that spaces table cells apart with it would otherwise join every cell of a row.
  float spaceAdvance = 0;
  // The widest character's advance along the line.
  float widestAdvance = 0;
  // Every coefficient and measure is finite.
  bool finite = true;
};

PhraseMeasures MeasurePhrase(const CPhrase& phrase, const Math::Matrix& toPage);
// The box of the phrase's glyph outlines on the page; the zero rectangle when it has none.
Math::Rectangle GlyphBounds(const CPhrase& phrase, const Math::Matrix& toPage);
// The characters' Unicode values (a ligature's every letter), a character without one counting as
// a space.
std::wstring PhraseText(const CPhrase& phrase);
// The phrase shows exactly one character, and that is a space.
bool IsLoneSpace(const CPhrase& phrase);
// The phrase's last character is a space.
bool EndsWithSpace(const CPhrase& phrase);

}  // namespace Core
