#include "core/textmodel/phrase_iterator.h"

#include "core/textmodel/text_block.h"

namespace Core {

PhraseIterator::PhraseIterator(const TextBlock& block, std::size_t paragraph) : block_(&block), paragraph_(paragraph) {
  SkipEmpty();
}

bool PhraseIterator::AtEnd() const { return paragraph_ >= block_->GetParagraphCount(); }

void PhraseIterator::SkipEmpty() {
  while (!AtEnd() && word_ >= block_->GetParagraph(paragraph_).GetWordCount()) {
    ++paragraph_;
    word_ = 0;
    slot_ = 0;
  }
  if (AtEnd()) paragraph_ = block_->GetParagraphCount();
}

CPhrase* PhraseIterator::Current() const {
  const Word& word = block_->GetParagraph(paragraph_).GetWord(word_);
  return slot_ < word.GetPartCount() ? word.GetPart(slot_).GetPhrase() : word.GetTrailingSymbol().GetPhrase();
}

bool PhraseIterator::IsRowEnd() const {
  if (AtEnd()) return false;
  const Paragraph& paragraph = block_->GetParagraph(paragraph_);
  if (paragraph.GetLineEnd(word_) != word_) return false;
  const Word& word = paragraph.GetWord(word_);
  if (slot_ == word.GetPartCount()) return true;
  return word.GetTrailingSymbol().GetPhrase() == nullptr && slot_ + 1 == word.GetPartCount();
}

void PhraseIterator::Next() {
  if (AtEnd()) return;
  const Word& word = block_->GetParagraph(paragraph_).GetWord(word_);
  if (slot_ < word.GetPartCount()) {
    ++slot_;
    return;
  }
  slot_ = 0;
  ++word_;
  SkipEmpty();
}

bool PhraseIterator::operator==(const PhraseIterator& other) const {
  if (paragraph_ != other.paragraph_) return false;
  if (AtEnd()) return true;
  return word_ == other.word_ && slot_ == other.slot_;
}

}  // namespace Core
