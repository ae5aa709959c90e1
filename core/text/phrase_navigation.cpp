/*
 * Resolves a phrase iterator's paragraph, word and slot against its text block to tell whether it
 * stands on the separator that closes a word or a line.
 */
#include "core/text/phrase_navigation.h"

#include "core/textmodel/paragraph.h"
#include "core/textmodel/phrase_iterator.h"
#include "core/textmodel/text_block.h"
#include "core/textmodel/word.h"

namespace Core {

const Word& CurrentWord(const TextBlock& block, const PhraseIterator& iterator) {
  return block.GetParagraph(iterator.GetParagraph()).GetWord(iterator.GetWord());
}

bool IsAtWordEnd(const TextBlock& block, const PhraseIterator& iterator) {
  return iterator.GetSlot() == CurrentWord(block, iterator).GetPartCount();
}

// The slot is tested first: inside a line's last word the line's end is not reached yet.
bool IsAtLineEnd(const TextBlock& block, const PhraseIterator& iterator) {
  if (!IsAtWordEnd(block, iterator)) return false;
  const Paragraph& paragraph = block.GetParagraph(iterator.GetParagraph());
  return paragraph.GetLineEnd(iterator.GetWord()) == iterator.GetWord();
}

}  // namespace Core
