/*
 * Turns the indices of a text position into references to the model, one level at a time. Each
 * lookup calls the one for the level above and checks its own index against that parent's count
 * before it reads, so the first bad level raises and names itself.
 */
#include "core/text/actions/text_target.h"

#include <stdexcept>
#include <string>

#include "core/content/text/phrase.h"
#include "core/page/actions/action_page.h"
#include "core/text/text_position.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/text_block.h"
#include "core/textmodel/word.h"
#include "core/textmodel/word_part.h"

namespace Core {

Page* TextPage(Document* document, int index) {
  Page* page = ActionPage(document, index);
  // Built before the content lock is taken: loading takes the load lock, which comes first.
  if (page) page->PrepareTextBlocks();
  return page;
}

std::size_t CheckedIndex(std::int32_t index, std::size_t count, bool end, const char* what) {
  // With three blocks, index 3 passes only with `end`, and 4 and -1 raise either way. The sign is
  // tested before the cast to an unsigned type.
  if (index < 0 || static_cast<std::size_t>(index) > count || (!end && static_cast<std::size_t>(index) == count)) {
    throw std::out_of_range(std::string("text step: no ") + what + " at index " + std::to_string(index));
  }
  return static_cast<std::size_t>(index);
}

TextBlock& BlockAt(Page& page, std::int32_t index) {
  CheckedIndex(index, static_cast<std::size_t>(page.GetTextBlockCount()), false, "text block");
  return page.GetTextBlock(index);
}

TextBlock& BlockAt(Page& page, const TextPosition& at) { return BlockAt(page, at.GetBlockIndex()); }

Paragraph& ParagraphAt(Page& page, const TextPosition& at) {
  TextBlock& block = BlockAt(page, at);
  return block.GetParagraph(CheckedIndex(at.GetParagraphIndex(), block.GetParagraphCount(), false, "paragraph"));
}

Word& WordAt(Page& page, const TextPosition& at) {
  Paragraph& paragraph = ParagraphAt(page, at);
  return paragraph.GetWord(CheckedIndex(at.GetWordIndex(), paragraph.GetWordCount(), false, "word"));
}

WordPart& PartAt(Page& page, const TextPosition& at) {
  Word& word = WordAt(page, at);
  return word.GetPart(CheckedIndex(at.GetPartIndex(), word.GetPartCount(), false, "word part"));
}

CPhrase& PhraseAt(Page& page, const TextPosition& at) {
  Word& word = WordAt(page, at);
  // The end is allowed because it names the separator slot: in a word with one part, index 0 gives
  // the part's phrase and 1 the separator's.
  const std::size_t index = CheckedIndex(at.GetPartIndex(), word.GetPartCount(), true, "word part");
  CPhrase* phrase =
      index == word.GetPartCount() ? word.GetTrailingSymbol().GetPhrase() : word.GetPart(index).GetPhrase();
  // The slot may exist without a phrase, which raises as well, so callers get a usable reference.
  if (!phrase) throw std::out_of_range("text step: no phrase at the position");
  return *phrase;
}

}  // namespace Core
