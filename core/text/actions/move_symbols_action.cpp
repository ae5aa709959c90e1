/*
 * Moves the tail of one word part, from a given index on, to the end of another, and back. Apply
 * records how many symbols went over, and Revert takes that many from the end of the target, so
 * the target's tail must be unchanged in between.
 */
#include "core/text/actions/move_symbols_action.h"

#include <stdexcept>

#include "core/text/actions/text_target.h"
#include "core/textmodel/word_part.h"

namespace Core {

MoveSymbolsAction::MoveSymbolsAction(const TextPosition& source, const TextPosition& target, std::int32_t index)
    : RollableAction(1, source.ClampedPage()), source_(source), target_(target), index_(index) {}

void MoveSymbolsAction::Apply(Document* document) {
  RunOnStepPage(document, source_, page_, false, [this](Page& page) {
    WordPart& from = PartAt(page, source_);
    WordPart& to = PartAt(page, target_);
    // Within one part each removal would be matched by an append, so the count would never drop
    // and the loop below would not end.
    if (&from == &to) throw std::out_of_range("text step: characters moved within one word part");
    const std::size_t first = CheckedIndex(index_, from.GetSymbolCount(), true, "symbol");
    std::int32_t moved = 0;
    // With 7 symbols and index 4, three move over, in order.
    while (from.GetSymbolCount() > first) {
      to.AppendSymbol(from.RemoveSymbol(first));
      ++moved;
    }
    moved_ = moved;
  });
}

void MoveSymbolsAction::Revert(Document* document) {
  RunOnStepPage(document, source_, page_, false, [this](Page& page) {
    WordPart& from = PartAt(page, source_);
    WordPart& to = PartAt(page, target_);
    if (&from == &to) throw std::out_of_range("text step: characters moved within one word part");
    // Checked before the subtraction below, which would wrap around in size_t.
    if (to.GetSymbolCount() < static_cast<std::size_t>(moved_)) {
      throw std::out_of_range("text step: the target part lost the characters moved into it");
    }
    // A target of 5 symbols with 3 moved gives them back from index 2.
    const std::size_t first = to.GetSymbolCount() - static_cast<std::size_t>(moved_);
    while (to.GetSymbolCount() > first) from.AppendSymbol(to.RemoveSymbol(first));
    // Zero makes a repeated revert move nothing.
    moved_ = 0;
  });
}

}  // namespace Core
