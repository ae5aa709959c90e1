#pragma once
// Walks the phrases of a text block in reading order: for each word its parts, then its
// separator (an own separator phrase included).
#include <cstddef>

namespace Core {

class CPhrase;
class TextBlock;

class PhraseIterator {
 public:
  // At the first slot of the first word of paragraph `paragraph` (the end past the last one).
  PhraseIterator(const TextBlock& block, std::size_t paragraph);

  // Slots 0 to n-1 are the word's n parts, slot n its separator.
  CPhrase* Current() const;
  // The next slot, word or paragraph; after the last, the end.
  void Next();
  bool AtEnd() const;
  // The paragraph is the block's line: two positions share a line when these are equal.
  std::size_t GetLine() const { return paragraph_; }
  // The separator slot of the last word of its laid-out row (the last part when the separator
  // has no phrase); false at the end.
  bool IsRowEnd() const;
  std::size_t GetParagraph() const { return paragraph_; }
  std::size_t GetWord() const { return word_; }
  std::size_t GetSlot() const { return slot_; }

  bool operator==(const PhraseIterator& other) const;

 private:
  // Past paragraphs without words.
  void SkipEmpty();

  const TextBlock* block_;
  std::size_t paragraph_;
  std::size_t word_ = 0;
  std::size_t slot_ = 0;
};

}  // namespace Core
