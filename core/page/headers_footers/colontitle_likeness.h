#pragma once
// When two pieces of page content count as the same header or footer: the same artifact stored
// on several pages, or an item against what a page stores. Elements are compared by placement
// and appearance; image and path data are never compared, so two images are alike when they are
// of one kind, drawn at the same place and clipped the same way. Pure functions of their operands.

#include <memory>

namespace Core {

class CClipping;
class CPhrase;
class TextBlock;
struct Symbol;
class PageElement;
class TextObject;

// A missing list counts as empty; path clips must have equal paths, text clips only meet text clips.
bool ClipsAlike(const CClipping* first, const CClipping* second);
// Vector images, inline images and XObject uses (not forms) of one kind, with matrices equal
// within 0.01 and clips alike.
bool ImagesAlike(PageElement& first, PageElement& second);
// Equal effective font sizes, equal font families and styles, and equal fill colours as RGB.
bool PhraseStylesAlike(const CPhrase& first, const CPhrase& second);
// Equal texts and rectangles, styles alike, the same mirroring and rotation.
bool PhrasesAlike(CPhrase& first, CPhrase& second);
// Clips alike and every phrase paired one to one with an alike phrase, in any order.
bool TextObjectsAlike(const TextObject& first, const TextObject& second);

// Two characters of text blocks: blocks of the same rotation and mirroring, the same code point,
// the same box (the text stands at the same place), phrase styles and clips alike.
bool CharactersAlike(const TextBlock& firstBlock, const Symbol& first, const TextBlock& secondBlock,
                     const Symbol& second);

// The font size the phrase shows at: its size times the vertical scale of its matrix.
float EffectiveFontSize(const CPhrase& phrase);

}  // namespace Core
