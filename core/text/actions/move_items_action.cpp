/*
 * Moves runs of paragraphs, words or word parts through one shared template. Move hands the two
 * positions to the subclass's MoveOnPage, which finds the two containers and passes MoveRun the
 * functions that count, take and put its kind of item. Swapping the positions afterwards turns the
 * next call into the inverse move, so Apply and Revert have to alternate.
 */
#include "core/text/actions/move_items_action.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "core/text/actions/text_target.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/text_block.h"
#include "core/textmodel/word.h"

namespace Core {

namespace {

// Checks the run and the target index (counted after the run has left, when both are one
// container), then moves the items.
template <class Container, class Count, class Take, class Put>
void MoveRun(Container& from, Container& to, std::int32_t first, std::int32_t at, std::int32_t count, Count size,
             Take take, Put put, const char* what) {
  if (count < 0) throw std::out_of_range(std::string("text step: a negative count of ") + what);
  const std::size_t start = CheckedIndex(first, size(from), true, what);
  // A valid start is not enough: with 5 items, start 4 and count 2 would run to 6.
  if (start + static_cast<std::size_t>(count) > size(from)) {
    throw std::out_of_range(std::string("text step: the run of ") + what + " ends past its container");
  }
  // Within one container the run no longer counts towards the size: moving 2 of 5 items leaves 3
  // to check the target against.
  const std::size_t left = &from == &to ? size(to) - static_cast<std::size_t>(count) : size(to);
  const std::size_t target = CheckedIndex(at, left, true, what);
  // The whole run leaves before any of it arrives, so that within one container the run lands at
  // the target index of what is left, and the swapped positions bring it back.
  std::vector<decltype(take(from, start))> run;
  // Taking from the same index each time works because a removal shifts the next item down to it.
  for (std::int32_t i = 0; i < count; ++i) run.push_back(take(from, start));
  // Moving 2 items from index 1 to index 2 in A B C D E leaves A D E, then gives A D B C E. The
  // swapped move takes B C from index 2 and puts them at 1, which restores the order.
  for (std::size_t i = 0; i < run.size(); ++i) put(to, target + i, std::move(run[i]));
}

}  // namespace

MoveItemsAction::MoveItemsAction(const TextPosition& source, const TextPosition& target, std::int32_t count)
    : RollableAction(1, source.ClampedPage()), count_(count), source_(source), target_(target) {}

void MoveItemsAction::Move(Document* document) {
  RunOnStepPage(document, source_, page_, false, [this](Page& page) { MoveOnPage(page, source_, target_); });
  // Swapped after the move, so an exception from it leaves the positions matching the items.
  std::swap(source_, target_);
}

// Source and target may name the same block; MoveRun detects that by address. Both are looked up
// before anything moves.
void MoveParagraphAction::MoveOnPage(Page& page, const TextPosition& source, const TextPosition& target) {
  TextBlock& from = BlockAt(page, source);
  TextBlock& to = BlockAt(page, target);
  MoveRun(
      from, to, source.GetParagraphIndex(), target.GetParagraphIndex(), count_,
      [](const TextBlock& b) { return b.GetParagraphCount(); },
      [](TextBlock& b, std::size_t i) { return b.RemoveParagraph(i); },
      [](TextBlock& b, std::size_t i, Paragraph p) { b.InsertParagraph(i, p); }, "paragraph");
}

// The words move between paragraphs that themselves keep their places, so both positions still
// find their paragraphs on the way back.
void MoveWordAction::MoveOnPage(Page& page, const TextPosition& source, const TextPosition& target) {
  Paragraph& from = ParagraphAt(page, source);
  Paragraph& to = ParagraphAt(page, target);
  MoveRun(
      from, to, source.GetWordIndex(), target.GetWordIndex(), count_,
      [](const Paragraph& p) { return p.GetWordCount(); }, [](Paragraph& p, std::size_t i) { return p.RemoveWord(i); },
      [](Paragraph& p, std::size_t i, Word w) { p.InsertWord(i, std::move(w)); }, "word");
}

// Works one level down, inside words; each part is moved out of the run into its new word.
void MoveWordPartAction::MoveOnPage(Page& page, const TextPosition& source, const TextPosition& target) {
  Word& from = WordAt(page, source);
  Word& to = WordAt(page, target);
  MoveRun(
      from, to, source.GetPartIndex(), target.GetPartIndex(), count_, [](const Word& w) { return w.GetPartCount(); },
      [](Word& w, std::size_t i) { return w.RemovePart(i); },
      [](Word& w, std::size_t i, WordPart p) { w.InsertPart(i, std::move(p)); }, "word part");
}

}  // namespace Core
