/*
 * Looks for a selection's text on another page symbol by symbol, and takes ranges out of their
 * page as whole blocks. The selection's characters are copied first, then every position of the
 * target page is tried as a start until one matches. A range found this way can be ordered with
 * StartsBefore and handed to TakeRange, which unwraps its two positions for TakeTextRange. That
 * function cuts at the range's ends before it counts blocks, and returns its steps as one action.
 */
#include "core/text/colontitle_text_finder.h"

#include <vector>

#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/colontitle_likeness.h"
#include "core/page/headers_footers/colontitle_text_action.h"
#include "core/page/page/page.h"
#include "core/text/actions/text_target.h"
#include "core/text/applied_steps.h"
#include "core/text/caret.h"
#include "core/text/page_container.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"

namespace Core {

namespace {

// CharactersAlike compares a symbol together with the block it stands in, so the two are kept as a
// pair.
struct SelectedCharacter {
  const TextBlock* block = nullptr;
  Symbol symbol;
};

std::shared_ptr<ColontitleTextRange> RangeOf(const TextPosition& start, const TextPosition& end) {
  return std::make_shared<ColontitleTextPositions>(start, end);
}

}  // namespace

std::shared_ptr<ColontitleTextRange> ColontitleTextFinder::FindRange(Document& document,
                                                                     const ColontitleTextRange& selected,
                                                                     int pageIndex) {
  // A range of another kind, or a caret that is no CCaret, counts as not found. The other methods
  // cast the range without this test, so they must be given ColontitleTextPositions.
  const auto* range = dynamic_cast<const ColontitleTextPositions*>(&selected);
  auto* caret = dynamic_cast<CCaret*>(&document.GetCaret());
  if (!range || !caret) return nullptr;
  const PageContainer& pages = caret->GetPageContainer();
  // The selection's characters, read once; each page read compares under that page's own lock
  // only, so two pages' content locks are never held together.
  std::vector<SelectedCharacter> wanted;
  for (TextPosition at = range->GetStart(); at < range->GetEnd() && !at.IsEnd(); at.NextSymbol()) {
    RunAtPosition(at, [&](Page&) {
      const TextBlock* block = at.GetTextBlock();
      const Symbol* symbol = at.GetSymbol();
      if (block && symbol) wanted.push_back({block, *symbol});
    });
  }
  // PageBegin takes the index unchecked, so the position is tested before anything is read through
  // it.
  TextPosition candidate = pages.PageBegin(pageIndex);
  if (candidate.IsEnd() || candidate.GetPageIndex() != pageIndex) return nullptr;
  // A selection that yields no characters matches at once, as an empty range at the page's start
  // and not as null.
  if (wanted.empty()) return RangeOf(candidate, candidate);
  // The first match wins. For a selection "ab" on a page reading "aab", the start at 0 fails on
  // its second character and the start at 1 matches, giving the range from 1 to 3.
  for (; !candidate.IsEnd() && candidate.GetPageIndex() == pageIndex; candidate.NextSymbol()) {
    TextPosition walk = candidate;
    bool alike = true;
    for (const SelectedCharacter& character : wanted) {
      // The page's text ends before the selection's: no later candidate can hold it either.
      if (walk.IsEnd() || walk.GetPageIndex() != pageIndex) return nullptr;
      RunAtPosition(walk, [&](Page&) {
        const TextBlock* block = walk.GetTextBlock();
        const Symbol* symbol = walk.GetSymbol();
        alike = block && symbol && CharactersAlike(*character.block, character.symbol, *block, *symbol);
      });
      if (!alike) break;
      walk.NextSymbol();
    }
    // The walk has stepped past the last matched character, so it is the exclusive end. When the
    // match closes the page's text, that end no longer lies on this page; TakeTextRange allows for
    // it.
    if (alike) return RangeOf(candidate, walk);
  }
  return nullptr;
}

bool ColontitleTextFinder::StartsBefore(const ColontitleTextRange& first, const ColontitleTextRange& second) const {
  return static_cast<const ColontitleTextPositions&>(first).GetStart() <
         static_cast<const ColontitleTextPositions&>(second).GetStart();
}

std::unique_ptr<RollableAction> ColontitleTextFinder::TakeRange(Document& document, const ColontitleTextRange& range,
                                                                const std::shared_ptr<Colontitle>& item) {
  const auto& positions = static_cast<const ColontitleTextPositions&>(range);
  // The cast to a reference throws std::bad_cast for a caret of another class, where FindRange
  // returns null.
  return TakeTextRange(document, dynamic_cast<CCaret&>(document.GetCaret()), positions.GetStart(), positions.GetEnd(),
                       item);
}

void ColontitleTextFinder::RebuildTextBlocks(Colontitle& item) { item.RebuildTextBlocks(); }

std::unique_ptr<MultipleAction> TakeTextRange(Document& document, CCaret& caret, TextPosition start, TextPosition end,
                                              const std::shared_ptr<Colontitle>& item) {
  if (!end.IsEnd() && !end.SamePage(start)) {
    // Only start's page gives blocks: the range ends where that page's text ends, and no block
    // of a later page is cut.
    end = start.PageEnd();
    // PageEnd is the last symbol itself and the range excludes its end, so one more step takes
    // that symbol in.
    end.NextSymbol();
  }
  AppliedSteps steps(document);
  // This must come first: the cuts can add blocks and shift the end, so the block indices and the
  // count below are read only afterwards.
  steps.Add(caret.IsolateRange(start, end));
  if (item) {
    const int pageIndex = start.GetPageIndex();
    std::int32_t blocks = 0;
    RunAtPosition(start, [&](Page& page) { blocks = page.GetTextBlockCount(); });
    // A range never reaches past its start's page.
    const std::int32_t last = !end.IsEnd() && end.SamePage(start) ? end.GetBlockIndex() : blocks;
    // With a start in block 2 and an end in block 5 of the same page, blocks 2, 3 and 4 move, a
    // count of 3. If the end lies off the page and the page has 6 blocks, the count is 4.
    steps.Apply(
        std::make_unique<ColontitleTextAction>(pageIndex, start.GetBlockIndex(), last - start.GetBlockIndex(), item));
  } else {
    steps.Add(caret.RemoveTextBlocksBetween(start, end));
  }
  return steps.Release();
}

}  // namespace Core
