#pragma once
// Where a walk over the phrases of a text block stands within its word and line: the text
// layout and the caret ask this of a PhraseIterator, which itself only knows its slot.

#include <cstddef>

namespace Core {

class PhraseIterator;
class TextBlock;
class Word;

// The word the iterator stands on; the iterator must stand on a word of `block`.
const Word& CurrentWord(const TextBlock& block, const PhraseIterator& iterator);
// On the word's separator (slot = number of parts).
bool IsAtWordEnd(const TextBlock& block, const PhraseIterator& iterator);
// On the separator of the last word of a line (Paragraph::GetLineEnd).
bool IsAtLineEnd(const TextBlock& block, const PhraseIterator& iterator);

}  // namespace Core
