#pragma once
// The characters of a copied phrase: the first phrase of a selection from the start character
// on, the last up to the end character, any other whole. The first and the last give their
// characters' values as they are (0 for a character without one); the others a space for 0.

#include <string>

#include "core/textmodel/symbol.h"

namespace Core {

class CPhrase;

std::u32string CopiedCharacters(const CPhrase& phrase, const CPhrase* first, const CPhrase* last, const Symbol& start,
                                const Symbol& end);

}  // namespace Core
