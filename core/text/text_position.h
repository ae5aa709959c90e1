#pragma once
// The place of one symbol in a document's text. The text is one sequence: the pages in order
// (only those with a text block), on each its text blocks, in each its paragraphs, in each its
// words, and in each word first the symbols of its parts, then one more, the word's separator
// (part slot n of a word with n parts holds exactly that symbol). The end position
// {page count, 0, 0, 0, 0, 0} follows the last symbol and also means "none".
//
// A position is a 32-byte value: the page container by pointer, everything below by index. It
// keeps no pointer into the text model, so it survives a rebuild of the model; every read walks
// the path again from the container (loading the page and building its blocks when needed) and
// allocates nothing. A position whose indices run past the model (a block, paragraph, word, part
// or symbol the page no longer has) reads as nothing, as End does, and the steps move it on to
// the first symbol at or after the place it names. Stepping back from the first symbol or on
// from End leaves the position where it is.
//
// Equality and order look at the six indices only. A position is used by one thread at a time;
// several threads may read positions of one document. A read walks a page's blocks under its
// content lock (the page keeps them under it, and another thread may unload the page); what a
// read answers by pointer lives only while the caller holds that page's content lock, taken
// after the page's blocks are built (Page::AreTextBlocksBuilt under the lock).

#include <cstdint>
#include <string>

#include "common/math/point.h"
#include "core/text/text_indices.h"

namespace Core {

class CPhrase;
class Page;
class PageContainer;
class Paragraph;
class TextBlock;
class Word;
class WordPart;
struct Symbol;

class TextPosition {
 public:
  // No container, all indices 0.
  TextPosition() = default;
  TextPosition(const PageContainer* container, const TextIndices& indices);

  bool IsSet() const { return container_ != nullptr; }
  const PageContainer* GetContainer() const { return container_; }
  TextIndices GetIndices() const { return {page_, block_, paragraph_, word_, part_, symbol_}; }
  void SetIndices(const TextIndices& indices);
  // The indices of the container's first position (Begin).
  TextIndices FirstIndices() const;
  std::int32_t GetPageIndex() const { return page_; }
  std::int32_t GetBlockIndex() const { return block_; }
  std::int32_t GetParagraphIndex() const { return paragraph_; }
  std::int32_t GetWordIndex() const { return word_; }
  std::int32_t GetPartIndex() const { return part_; }
  std::int32_t GetSymbolIndex() const { return symbol_; }
  // The page index, or the last page's at End.
  std::int32_t ClampedPage() const;
  // The page index is the page count (or past it).
  bool IsEnd() const;

  bool operator==(const TextPosition& other) const { return GetIndices() == other.GetIndices(); }
  bool operator!=(const TextPosition& other) const { return !(*this == other); }
  bool operator<(const TextPosition& other) const { return GetIndices() < other.GetIndices(); }
  bool operator>(const TextPosition& other) const { return other < *this; }
  bool SamePage(const TextPosition& other) const { return page_ == other.page_; }
  bool SameBlock(const TextPosition& other) const { return SamePage(other) && block_ == other.block_; }
  bool SameWord(const TextPosition& other) const;
  // The first five indices equal.
  bool EqualsIgnoringChar(const TextPosition& other) const;
  // The same paragraph, and the two words start their lines at the same word.
  bool SameLine(const TextPosition& other) const;

  // --- Tests on the indices ---
  bool IsPageStart() const { return block_ == 0 && IsBlockStart(); }
  bool IsBlockStart() const { return paragraph_ == 0 && IsParagraphStart(); }
  bool IsParagraphStart() const { return word_ == 0 && IsWordStart(); }
  bool IsWordStart() const { return part_ == 0 && symbol_ == 0; }
  bool IsAtWordStart() const { return IsWordStart(); }
  bool IsPartStart() const { return symbol_ == 0; }
  // In the word's separator slot.
  bool IsAtWordGap() const;
  bool IsPartEnd() const;
  // On the separator of the paragraph's last word.
  bool IsParagraphEnd() const;
  // On the last symbol of the text block, or of the page.
  bool IsBlockEnd() const;
  bool IsPageEnd() const;

  // --- Reads (null where the indices address nothing, End included) ---
  // The page of ClampedPage, loaded with its blocks built.
  Page* GetPage() const;
  TextBlock* GetTextBlock() const;
  Paragraph* GetParagraph() const;
  Word* GetWord() const;
  // Null in the separator slot.
  WordPart* GetWordPart() const;
  const Symbol* GetSymbol() const;
  // The whole text of the symbol (a ligature's every letter, empty for a character without one),
  // or its character, read under the page's content lock in one look-up; false (and the argument
  // untouched) where there is no symbol.
  bool ReadSymbolText(std::u32string& text) const;
  bool ReadSymbolCharacter(char32_t& c) const;
  // The phrase that shows the symbol.
  CPhrase* GetPhrase() const;
  // Each 0 when the level above is already past its end.
  std::int32_t GetBlockCount() const;
  std::int32_t GetParagraphCount() const;
  std::int32_t GetPartSlotCount() const;
  std::int32_t GetSymbolCount() const;

  // --- Steps in place ---
  void NextSymbol();
  void PrevSymbol();
  // The next or previous part slot; the symbol index stays.
  void NextPart();
  void PrevPart();
  // The next or previous word, across paragraphs, blocks and pages; part and symbol stay.
  void NextWord();
  void PrevWord();
  // The next block (or the first of the next page with text); lower indices stay.
  void NextBlock();
  // The next page with text; lower indices stay.
  void NextPage();
  // The previous page with text; nothing changes when there is none.
  void PrevPageWithText();
  void Retreat(std::int64_t count);
  // The first page from `from` on with a text block (the page count when none has); nothing moves.
  std::int32_t NextPageWithText(std::int32_t from) const;

  // --- Moved copies ---
  TextPosition Advanced(std::int64_t count) const;
  TextPosition Retreated(std::int64_t count) const;
  TextPosition NextWordStart() const;
  // The start of the word; at a word start, the start of the word before.
  TextPosition WordStart() const;
  TextPosition LineStart() const;
  // The separator of the line's last word.
  TextPosition LineEnd() const;
  // The start of the text block.
  TextPosition Truncated() const;
  TextPosition PageStart() const;
  // The last symbol of the text block, or of the page's last block.
  TextPosition BlockEnd() const;
  TextPosition PageEnd() const;
  // The symbol of the line above or below whose left edge is nearest the left edge of this one's
  // (the first in text order on a tie); End when there is no such line.
  TextPosition LineUp() const;
  TextPosition LineDown() const;
  // The first symbol at or after the place the indices name (itself when it names one), or End.
  TextPosition Normalized() const;
  // NextSymbol steps from `start` to this position; 0 when `start` does not lie before it.
  std::int64_t CountFrom(const TextPosition& start) const;

 private:
  friend class PageContainer;
  struct Levels;

  // Reads the path as far as the indices hold.
  Levels Read() const;
  std::int32_t PageCount() const;
  void SetEnd();
  // Moves to the first symbol at or after the place the indices name, or to End.
  void Settle();
  // The previous word that exists, across paragraphs, blocks and pages; false (nothing
  // changed) before the first.
  bool ToPrevWord();
  // The first word of the next paragraph that has one, or End.
  void ToNextParagraphWithWords();
  // On the line of words [first, last] of the current paragraph, the symbol nearest x0.
  TextPosition NearestOnLine(std::int32_t first, std::int32_t last, float x0) const;

  const PageContainer* container_ = nullptr;
  std::int32_t page_ = 0;
  std::int32_t block_ = 0;
  std::int32_t paragraph_ = 0;
  std::int32_t word_ = 0;
  std::int32_t part_ = 0;
  std::int32_t symbol_ = 0;
};

}  // namespace Core
