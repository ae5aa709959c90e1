/*
 * Moves a text position through a document and reads what lies under it. A position is six indices
 * and a container, with no pointers into the text model, so it can outlive the loading and
 * unloading of pages. Reads follow the indices down from the page in Read, which holds the page's
 * content lock for as long as its result lives. Forward moves raise an index and let Settle carry
 * the overflow upwards, while backward moves search through ToPrevWord. Since a move may load
 * another page, a result of Read has to be gone before such a move starts.
 */
#include "core/text/text_position.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "core/page/page/page.h"
#include "core/text/page_container.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"
#include "core/textmodel/word.h"
#include "core/textmodel/word_part.h"

namespace Core {

namespace {

// Sizes become signed 32-bit values like the indices, so an index of -1 compares as below zero and
// not as a huge number.
std::int32_t Count(std::size_t size) { return static_cast<std::int32_t>(size); }
// The index must not be negative, as -1 would turn into the largest size.
std::size_t At(std::int32_t index) { return static_cast<std::size_t>(index); }

// Symbols of slot `part` of a word: the parts' own, 1 in the separator slot.
std::int32_t SlotSymbols(const Word& word, std::int32_t part) {
  // The slot must lie between 0 and the part count, both included; a word without parts has slot 0
  // alone, its separator.
  const std::int32_t parts = Count(word.GetPartCount());
  if (part == parts) return 1;
  return Count(word.GetPart(At(part)).GetSymbolCount());
}

// The symbol index is ignored in the separator slot, which has one symbol. The reference points
// into the model, so the caller keeps the content lock while using it.
const Symbol& SlotSymbol(const Word& word, std::int32_t part, std::int32_t symbol) {
  if (part == Count(word.GetPartCount())) return word.GetTrailingSymbol().GetSymbol();
  return word.GetPart(At(part)).GetSymbol(At(symbol));
}

}  // namespace

// The path of a position as far as its indices hold, with the count of each level. It holds its
// page's content lock, under which the page keeps its text blocks: what it points at stays while
// it lives. It is never kept while another page is read (loading a page under a content lock
// would break the lock order).
struct TextPosition::Levels {
  // Empty when the position names no page that can be read.
  std::optional<Page::ContentLock> lock;
  Page* page = nullptr;
  std::int32_t blocks = 0;
  TextBlock* block = nullptr;
  std::int32_t paragraphs = 0;
  Paragraph* paragraph = nullptr;
  // A count is filled in even when the index of its level is out of range. ToPrevWord relies on
  // this: it reads the words of a paragraph while word_ still belongs to the one it came from.
  std::int32_t words = 0;
  Word* word = nullptr;
  // The word's parts plus one for the separator, or 0 when there is no word.
  std::int32_t slots = 0;
  std::int32_t symbols = 0;
  // Stays null in the separator slot, even though symbol is set there.
  WordPart* part = nullptr;
  // Set only when all six indices hold, which makes it the test for a readable position.
  const Symbol* symbol = nullptr;
};

// The indices are taken unchecked: reads stop at the first one that does not hold, and the moves
// settle them.
TextPosition::TextPosition(const PageContainer* container, const TextIndices& indices) : container_(container) {
  SetIndices(indices);
}

void TextPosition::SetIndices(const TextIndices& indices) {
  page_ = indices.page;
  block_ = indices.block;
  paragraph_ = indices.paragraph;
  word_ = indices.word;
  part_ = indices.part;
  symbol_ = indices.symbol;
}

TextIndices TextPosition::FirstIndices() const { return container_ ? container_->Begin().GetIndices() : TextIndices{}; }

std::int32_t TextPosition::PageCount() const { return container_ ? container_->GetPageCount() : 0; }

// End gives the last page, for callers that need a page to work with; a document without pages
// gives -1.
std::int32_t TextPosition::ClampedPage() const {
  const std::int32_t pages = PageCount();
  return page_ >= pages ? pages - 1 : page_;
}

// A page index past the count is End too, whatever the other indices say, and so is a default
// position without a container, where the count is 0.
bool TextPosition::IsEnd() const { return page_ >= PageCount(); }

void TextPosition::SetEnd() { SetIndices({PageCount(), 0, 0, 0, 0, 0}); }

// Goes down level by level and stops at the first index out of range, leaving the deeper pointers
// null and the deeper counts 0. For {0,0,0,0,0,9} on "alpha" it gives 2 slots and 5 symbols but no
// symbol.
TextPosition::Levels TextPosition::Read() const {
  Levels levels;
  if (!container_ || page_ < 0 || page_ >= container_->GetPageCount()) return levels;
  levels.page = container_->GetTextPage(page_);
  if (!levels.page) return levels;
  // Built above, with no lock held; another thread may have unloaded the page since, and then
  // it reads as having no block.
  levels.lock.emplace(*levels.page);
  levels.blocks = levels.page->GetTextBlockCount();
  if (block_ < 0 || block_ >= levels.blocks) return levels;
  levels.block = &levels.page->GetTextBlock(block_);
  levels.paragraphs = Count(levels.block->GetParagraphCount());
  if (paragraph_ < 0 || paragraph_ >= levels.paragraphs) return levels;
  levels.paragraph = &levels.block->GetParagraph(At(paragraph_));
  levels.words = Count(levels.paragraph->GetWordCount());
  if (word_ < 0 || word_ >= levels.words) return levels;
  levels.word = &levels.paragraph->GetWord(At(word_));
  const std::int32_t parts = Count(levels.word->GetPartCount());
  levels.slots = parts + 1;
  // A slot equal to the part count is valid: it is the separator.
  if (part_ < 0 || part_ > parts) return levels;
  if (part_ < parts) levels.part = &levels.word->GetPart(At(part_));
  levels.symbols = SlotSymbols(*levels.word, part_);
  if (symbol_ < 0 || symbol_ >= levels.symbols) return levels;
  levels.symbol = &SlotSymbol(*levels.word, part_, symbol_);
  return levels;
}

bool TextPosition::SameWord(const TextPosition& other) const {
  return SameBlock(other) && paragraph_ == other.paragraph_ && word_ == other.word_;
}

bool TextPosition::EqualsIgnoringChar(const TextPosition& other) const {
  return SameWord(other) && part_ == other.part_;
}

bool TextPosition::SameLine(const TextPosition& other) const {
  if (!SameBlock(other) || paragraph_ != other.paragraph_) return false;
  const Levels levels = Read();
  // Without a paragraph to ask for its lines, only the same word counts as the same line.
  if (!levels.paragraph || word_ < 0 || other.word_ < 0) return word_ == other.word_;
  return levels.paragraph->GetLineStart(At(word_)) == levels.paragraph->GetLineStart(At(other.word_));
}

bool TextPosition::IsAtWordGap() const {
  const Levels levels = Read();
  // In a word without parts slot 0 is the separator, so such a position is a gap and a word start
  // at once.
  return levels.word && part_ == levels.slots - 1;
}

bool TextPosition::IsPartEnd() const { return symbol_ + 1 == Read().symbols; }

bool TextPosition::IsParagraphEnd() const {
  const Levels levels = Read();
  return levels.word && word_ + 1 == levels.words && part_ == levels.slots - 1;
}

// The read ends before BlockEnd and PageEnd, which may read other pages.
bool TextPosition::IsBlockEnd() const {
  // BlockEnd and PageEnd give End back unchanged, so without this test End would count as the end
  // of a block and of a page.
  if (!Read().symbol) return false;
  return *this == BlockEnd();
}

bool TextPosition::IsPageEnd() const {
  if (!Read().symbol) return false;
  return *this == PageEnd();
}

Page* TextPosition::GetPage() const {
  if (!container_) return nullptr;
  return container_->GetTextPage(ClampedPage());
}

// The lock taken by Read is released before these pointers reach the caller. A thread that may
// meet an unload holds the page's content lock around both the call and the use of the pointer.
TextBlock* TextPosition::GetTextBlock() const { return Read().block; }
Paragraph* TextPosition::GetParagraph() const { return Read().paragraph; }
Word* TextPosition::GetWord() const { return Read().word; }
WordPart* TextPosition::GetWordPart() const { return Read().part; }
const Symbol* TextPosition::GetSymbol() const { return Read().symbol; }

bool TextPosition::ReadSymbolText(std::u32string& text) const {
  // The levels hold the content lock while the symbol is read.
  const Levels levels = Read();
  if (!levels.symbol) return false;
  text = levels.symbol->GetText();
  return true;
}

// The character is copied out under the lock, so the caller needs none; on false c is left as it
// was.
bool TextPosition::ReadSymbolCharacter(char32_t& c) const {
  const Levels levels = Read();
  if (!levels.symbol) return false;
  c = levels.symbol->GetUnicode();
  return true;
}

CPhrase* TextPosition::GetPhrase() const {
  const Symbol* symbol = GetSymbol();
  return symbol ? symbol->phrase : nullptr;
}

std::int32_t TextPosition::GetBlockCount() const { return Read().blocks; }
std::int32_t TextPosition::GetParagraphCount() const { return Read().paragraphs; }
std::int32_t TextPosition::GetPartSlotCount() const { return Read().slots; }
std::int32_t TextPosition::GetSymbolCount() const { return Read().symbols; }

std::int32_t TextPosition::NextPageWithText(std::int32_t from) const {
  return container_ ? container_->NextPageWithText(from) : 0;
}

// Moves on to the first symbol at or after the place the indices name, or to End. A position that
// already names a symbol stays, and paragraphs without words or parts without symbols are passed
// over.
void TextPosition::Settle() {
  if (!container_) return;
  const std::int32_t pages = container_->GetPageCount();
  if (page_ < 0) SetIndices({0, 0, 0, 0, 0, 0});
  // A negative lower index names nothing: the level starts over.
  if (block_ < 0) block_ = paragraph_ = word_ = part_ = symbol_ = 0;
  if (paragraph_ < 0) paragraph_ = word_ = part_ = symbol_ = 0;
  if (word_ < 0) word_ = part_ = symbol_ = 0;
  if (part_ < 0) part_ = symbol_ = 0;
  if (symbol_ < 0) symbol_ = 0;
  // Each pass raises the level above the first index found past its count and starts again. One
  // step after the last letter of "alpha", {0,0,0,0,0,5} becomes {0,0,0,0,1,0}, the separator. The
  // next step gives {0,0,0,0,1,1}, which becomes {0,0,0,0,2,0} and then {0,0,0,1,0,0}, the start
  // of "beta".
  while (page_ < pages) {
    Page* page = container_->GetTextPage(page_);
    bool nextPage = !page;
    if (page) {
      // One page at a time under its content lock; the next page is looked for without it.
      Page::ContentLock hold(*page);
      // A page unloaded since it was fetched shows no blocks here, so the walk leaves out the rest
      // of it and still comes to an end.
      if (block_ >= page->GetTextBlockCount()) {
        nextPage = true;
      } else {
        const TextBlock& block = page->GetTextBlock(block_);
        if (paragraph_ >= Count(block.GetParagraphCount())) {
          ++block_;
          paragraph_ = word_ = part_ = symbol_ = 0;
          continue;
        }
        const Paragraph& paragraph = block.GetParagraph(At(paragraph_));
        if (word_ >= Count(paragraph.GetWordCount())) {
          ++paragraph_;
          word_ = part_ = symbol_ = 0;
          continue;
        }
        const Word& word = paragraph.GetWord(At(word_));
        if (part_ > Count(word.GetPartCount())) {
          ++word_;
          part_ = symbol_ = 0;
          continue;
        }
        if (symbol_ >= SlotSymbols(word, part_)) {
          ++part_;
          symbol_ = 0;
          continue;
        }
        return;
      }
    }
    if (nextPage) {
      page_ = container_->NextPageWithText(page_ + 1);
      block_ = paragraph_ = word_ = part_ = symbol_ = 0;
    }
  }
  SetEnd();
}

void TextPosition::NextSymbol() {
  if (!container_ || IsEnd()) return;
  ++symbol_;
  Settle();
}

// Past the separator slot it goes on to slot 0 of the next word; symbol_ is carried along
// unchanged. If the indices name no word, settling them is the whole step.
void TextPosition::NextPart() {
  if (!container_ || IsEnd()) return;
  std::int32_t slots = 0;
  {
    const Levels levels = Read();
    slots = levels.word ? levels.slots : -1;
  }
  if (slots < 0) {
    Settle();
    return;
  }
  if (++part_ < slots) return;
  NextWord();
  if (!IsEnd()) part_ = 0;
}

// Keeps part_ and symbol_: from the separator of "delta", slot 1, it lands on slot 1 of "epsilon".
// NextWordStart is the variant that clears both.
void TextPosition::NextWord() {
  if (!container_ || IsEnd()) return;
  bool inParagraph = false;
  {
    const Levels levels = Read();
    inParagraph = levels.paragraph && word_ + 1 < levels.words;
  }
  if (inParagraph) {
    ++word_;
    return;
  }
  ToNextParagraphWithWords();
}

// Settle needs the lower indices at 0 to find the paragraph, so part and symbol are put back
// afterwards. End does not get them back, which keeps it equal to other End positions.
void TextPosition::ToNextParagraphWithWords() {
  const std::int32_t part = part_, symbol = symbol_;
  ++paragraph_;
  word_ = part_ = symbol_ = 0;
  Settle();
  // Settle lands on word 0 of the first paragraph that has a word.
  if (!IsEnd()) {
    part_ = part;
    symbol_ = symbol;
  }
}

void TextPosition::NextBlock() {
  if (!container_ || IsEnd()) return;
  if (++block_ < container_->GetTextBlockCount(page_)) return;
  // NextPage leaves the lower indices alone, so the block index raised above has to be reset after
  // it.
  NextPage();
  block_ = 0;
}

void TextPosition::NextPage() {
  if (!container_ || IsEnd()) return;
  page_ = container_->NextPageWithText(page_ + 1);
  if (IsEnd()) SetEnd();
}

void TextPosition::PrevPageWithText() {
  if (!container_) return;
  // Capping at the page count lets a position far past the end search from the last page; with no
  // earlier page that has text the position stays.
  const std::int32_t page = container_->PrevPageWithText(std::min(page_, container_->GetPageCount()));
  if (page >= 0) page_ = page;
}

// Finds the word before this one and sets the indices down to word_, leaving part_ and symbol_ to
// the caller. It needs a container. At the first word of the document it returns false with the
// indices as they were.
bool TextPosition::ToPrevWord() {
  const TextIndices saved = GetIndices();
  const std::int32_t pages = container_->GetPageCount();
  std::int32_t word = word_ - 1;
  if (page_ >= pages) {
    page_ = pages;
    block_ = paragraph_ = 0;
    word = -1;
  }
  // On the way back block_ and paragraph_ first hold a count, one past the last, and are then
  // lowered. From {2,0,0,0,0,0} the search reaches page 0 with block_ 2, lowers it to 1 with
  // paragraph_ 1, then lowers that to 0 and takes word 0, "delta". A paragraph without words gives
  // -1 and the search goes on.
  for (;;) {
    if (word >= 0) {
      word_ = word;
      return true;
    }
    if (page_ < pages && paragraph_ > 0) {
      --paragraph_;
      const Levels levels = Read();
      word = levels.words - 1;
      continue;
    }
    if (page_ < pages && block_ > 0) {
      --block_;
      paragraph_ = Read().paragraphs;
      continue;
    }
    const std::int32_t page = container_->PrevPageWithText(page_);
    if (page < 0) {
      SetIndices(saved);
      return false;
    }
    page_ = page;
    block_ = container_->GetTextBlockCount(page);
    paragraph_ = 0;
  }
}

void TextPosition::PrevWord() {
  if (!container_) return;
  if (!IsEnd() && !Read().word) Settle();
  ToPrevWord();
}

void TextPosition::PrevPart() {
  if (!container_) return;
  if (!IsEnd() && !Read().word) Settle();
  if (part_ == 0 || IsEnd()) {
    if (!ToPrevWord()) return;
    // One past the separator slot, so the decrement below lands on the separator.
    part_ = Read().slots;
  }
  --part_;
}

void TextPosition::PrevSymbol() {
  if (!container_) return;
  // A place past what the page holds is first moved on to the next symbol, so that the step back
  // finds the last symbol before it: {0,5,0,0,0,0} settles at {2,0,0,0,0,0} and steps back to
  // {0,1,0,0,1,0}. Settling may reach End, hence the second test.
  if (!IsEnd() && !Read().symbol) Settle();
  if (!IsEnd()) {
    if (symbol_ > 0) {
      --symbol_;
      return;
    }
    const Levels levels = Read();
    // Without a word another thread has unloaded the page since: the step goes on as from its start.
    for (std::int32_t part = part_ - 1; levels.word && part >= 0; --part) {
      const std::int32_t symbols = SlotSymbols(*levels.word, part);
      if (symbols > 0) {
        part_ = part;
        symbol_ = symbols - 1;
        return;
      }
    }
  }
  const TextIndices saved = GetIndices();
  if (!ToPrevWord()) {
    SetIndices(saved);
    return;
  }
  // The last symbol of a word is its separator, the single symbol of the last slot.
  part_ = Read().slots - 1;
  symbol_ = 0;
}

void TextPosition::Retreat(std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) PrevSymbol();
}

TextPosition TextPosition::Advanced(std::int64_t count) const {
  TextPosition moved = *this;
  // Stopping at End keeps a count larger than the remaining text from looping on; a count of zero
  // or less moves nothing.
  for (std::int64_t i = 0; i < count && !moved.IsEnd(); ++i) moved.NextSymbol();
  return moved;
}

TextPosition TextPosition::Retreated(std::int64_t count) const {
  TextPosition moved = *this;
  moved.Retreat(count);
  return moved;
}

TextPosition TextPosition::NextWordStart() const {
  TextPosition moved = *this;
  moved.NextWord();
  moved.part_ = moved.symbol_ = 0;
  return moved;
}

TextPosition TextPosition::WordStart() const {
  TextPosition moved = *this;
  // Already at a word's start, it goes to the word before, so repeated calls keep moving back.
  if (moved.IsWordStart() || moved.IsEnd()) moved.PrevWord();
  moved.part_ = moved.symbol_ = 0;
  return moved;
}

TextPosition TextPosition::LineStart() const {
  const Levels levels = Read();
  if (!levels.word) return *this;
  TextPosition moved = *this;
  moved.word_ = Count(levels.paragraph->GetLineStart(At(word_)));
  moved.part_ = moved.symbol_ = 0;
  return moved;
}

TextPosition TextPosition::LineEnd() const {
  const Levels levels = Read();
  if (!levels.word) return *this;
  TextPosition moved = *this;
  moved.word_ = Count(levels.paragraph->GetLineEnd(At(word_)));
  moved.part_ = Count(levels.paragraph->GetWord(At(moved.word_)).GetPartCount());
  moved.symbol_ = 0;
  return moved;
}

TextPosition TextPosition::Truncated() const {
  TextPosition moved = *this;
  moved.paragraph_ = moved.word_ = moved.part_ = moved.symbol_ = 0;
  return moved;
}

TextPosition TextPosition::PageStart() const {
  TextPosition moved = *this;
  moved.block_ = moved.paragraph_ = moved.word_ = moved.part_ = moved.symbol_ = 0;
  return moved;
}

// Gives the last separator of the block: for "alpha beta" / "gamma" that is {0,0,1,0,1,0}. An
// index that names no block on the page falls back to the end of the page.
TextPosition TextPosition::BlockEnd() const {
  TextPosition moved = *this;
  bool noBlock = false;
  {
    // Settle and PrevSymbol below, and PageEnd, may read other pages: they run without the lock.
    const Levels levels = moved.Read();
    noBlock = !levels.block;
    // The separator of the last word of the last paragraph that has one.
    for (std::int32_t p = levels.paragraphs - 1; p >= 0; --p) {
      const Paragraph& paragraph = levels.block->GetParagraph(At(p));
      if (paragraph.GetWordCount() == 0) continue;
      const std::int32_t word = Count(paragraph.GetWordCount()) - 1;
      moved.SetIndices({page_, block_, p, word, Count(paragraph.GetWord(At(word)).GetPartCount()), 0});
      return moved;
    }
  }
  if (noBlock) return IsEnd() ? *this : moved.PageEnd();
  // A block without words: the symbol before the next block.
  moved.SetIndices({page_, block_ + 1, 0, 0, 0, 0});
  // Settling passes the following block's start or goes on to a later page, and the step back then
  // lands before the wordless block.
  moved.Settle();
  moved.PrevSymbol();
  return moved;
}

TextPosition TextPosition::PageEnd() const {
  if (!container_ || IsEnd()) return *this;
  TextPosition moved = *this;
  const std::int32_t blocks = container_->GetTextBlockCount(page_);
  // A page without blocks has no last symbol to name, so its end is End.
  if (blocks == 0) {
    moved.SetEnd();
    return moved;
  }
  moved.SetIndices({page_, blocks - 1, 0, 0, 0, 0});
  return moved.BlockEnd();
}

// Looks through words first to last, both included, of this position's paragraph and picks the
// symbol whose left edge is nearest to x0, separators among them. If the paragraph can no longer
// be read, the position itself comes back.
TextPosition TextPosition::NearestOnLine(std::int32_t first, std::int32_t last, float x0) const {
  const Levels levels = Read();
  TextPosition best = *this;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::int32_t w = first; levels.paragraph && w <= last && w < levels.words; ++w) {
    const Word& word = levels.paragraph->GetWord(At(w));
    const std::int32_t slots = Count(word.GetPartCount()) + 1;
    for (std::int32_t part = 0; part < slots; ++part) {
      const std::int32_t symbols = SlotSymbols(word, part);
      for (std::int32_t s = 0; s < symbols; ++s) {
        const float distance = std::fabs(x0 - SlotSymbol(word, part, s).GetRect().left);
        // Strictly nearer only: the first in text order wins a tie.
        if (distance < bestDistance) {
          bestDistance = distance;
          best.SetIndices({page_, block_, paragraph_, w, part, s});
        }
      }
    }
  }
  return best;
}

TextPosition TextPosition::LineUp() const {
  float x0 = 0.0f;
  TextPosition line = *this;
  {
    const Levels levels = Read();
    if (!levels.symbol) return container_ ? container_->End() : TextPosition();
    x0 = levels.symbol->GetRect().left;
    const auto start = Count(levels.paragraph->GetLineStart(At(word_)));
    if (start > 0) {
      line.word_ = start - 1;
      // With lines starting at words 0, 2 and 4, word 4 gives words 2 to 3 as the line above. The
      // nested read takes the same page's lock again while levels holds it, but touches no other
      // page.
      return line.NearestOnLine(Count(levels.paragraph->GetLineStart(At(start - 1))), start - 1, x0);
    }
  }
  // The last line of the paragraph before that has a word, in this block or an earlier one.
  line.word_ = 0;
  // With word_ at 0 the search has to leave the paragraph; from word 1 it would stop at word 0 of
  // the same line. It lands on a paragraph's last word, which also ends the line to search.
  if (!line.ToPrevWord()) return container_->End();
  std::int32_t first = line.word_;
  {
    const Levels above = line.Read();
    if (above.paragraph) first = Count(above.paragraph->GetLineStart(At(line.word_)));
  }
  return line.NearestOnLine(first, line.word_, x0);
}

TextPosition TextPosition::LineDown() const {
  float x0 = 0.0f;
  bool sameParagraph = false;
  TextPosition line = *this;
  {
    const Levels levels = Read();
    if (!levels.symbol) return container_ ? container_->End() : TextPosition();
    x0 = levels.symbol->GetRect().left;
    const auto end = Count(levels.paragraph->GetLineEnd(At(word_)));
    // The next line starts right after this line's last word, if the paragraph has such a word.
    // Otherwise the move waits until the lock is released, as it may load the next page.
    sameParagraph = end + 1 < levels.words;
    if (sameParagraph) line.word_ = end + 1;
  }
  if (!sameParagraph) {
    line.ToNextParagraphWithWords();
    if (line.IsEnd()) return container_->End();
  }
  std::int32_t last = line.word_;
  {
    const Levels below = line.Read();
    if (below.paragraph) last = Count(below.paragraph->GetLineEnd(At(line.word_)));
  }
  return line.NearestOnLine(line.word_, last, x0);
}

// Gives places that read the same one set of indices, so that comparing works: a page past the
// count becomes End, and an index past its level moves on to the next symbol.
TextPosition TextPosition::Normalized() const {
  TextPosition settled = *this;
  if (!container_) return settled;
  if (settled.IsEnd()) {
    settled.SetEnd();
  } else if (!settled.Read().symbol) {
    settled.Settle();
  }
  return settled;
}

std::int64_t TextPosition::CountFrom(const TextPosition& start) const {
  if (!container_) return 0;
  const TextPosition target = Normalized();
  TextPosition walk = start;
  // The order of positions ignores the container, so the start may come from another one; the walk
  // still reads through this position's own.
  walk.container_ = container_;
  walk = walk.Normalized();
  if (target < walk) return 0;
  std::int64_t count = 0;
  // Both ends are normalized because the walk stops only on readable symbols or End. From the
  // start of "alpha" to "beta" it takes 5 letters and a separator, 6 steps. The test for End stops
  // a walk that missed its target because a page was unloaded.
  while (walk != target && !walk.IsEnd()) {
    walk.NextSymbol();
    ++count;
  }
  return count;
}

}  // namespace Core
