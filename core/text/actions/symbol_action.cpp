/*
 * Puts a character into a word part or takes it out, with the direction chosen by the mode and its
 * opposite used for revert. The character travels through char_: a removal fills it and an
 * insertion uses it up. The two must therefore alternate, starting with a filled char_ for the
 * inserting kind.
 */
#include "core/text/actions/symbol_action.h"

#include <stdexcept>

#include "core/content/text/phrase.h"
#include "core/text/actions/text_target.h"
#include "core/textmodel/word_part.h"

namespace Core {

SymbolAction::SymbolAction(const TextPosition& position, char32_t unicode)
    : RollableAction(1, position.ClampedPage()), position_(position) {
  const WordPart* part = position.GetWordPart();
  if (!part || !part->GetPhrase()) throw std::out_of_range("text step: no word part for the character");
  // The phrase's own encoding of the character, made on a scratch copy.
  std::unique_ptr<CPhrase> scratch = part->GetPhrase()->CloneEmpty();
  // Inserted and taken straight out again, which yields the encoded character without touching the
  // phrase on the page.
  scratch->InsertUnicode(0, unicode);
  char_ = scratch->RemoveChar(0);
}

SymbolAction::SymbolAction(const TextPosition& position)
    : RollableAction(0, position.ClampedPage()), position_(position) {}

void SymbolAction::Apply(Document* document) { Run(document, mode_ == 1); }

void SymbolAction::Revert(Document* document) { Run(document, mode_ != 1); }

void SymbolAction::Run(Document* document, bool insert) {
  RunOnStepPage(document, position_, page_, false,
                [this, insert](Page& page) { insert ? Insert(page) : Remove(page); });
}

void SymbolAction::Insert(Page& page) {
  WordPart& part = PartAt(page, position_);
  const std::size_t index = CheckedIndex(position_.GetSymbolIndex(), part.GetSymbolCount(), true, "symbol");
  if (!char_) throw std::logic_error("text step: no character to insert");
  part.InsertSymbol(index, *char_);
  // Emptied once used, so a second insertion with no removal between them throws instead of
  // doubling the character.
  char_.reset();
}

void SymbolAction::Remove(Page& page) {
  WordPart& part = PartAt(page, position_);
  // Keeps the very character removed, so undo needs no new encoding.
  char_ = part.RemoveSymbol(CheckedIndex(position_.GetSymbolIndex(), part.GetSymbolCount(), false, "symbol"));
}

}  // namespace Core
