// The caret's structure edits: word and paragraph breaks, deleting at the caret and over the
// selection, and widening a block to a line that typing made longer.

#include <memory>
#include <utility>

#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/document/history/fifo_multiple_action.h"
#include "core/document/history/multiple_action.h"
#include "core/document/pages/update_page_action.h"
#include "core/page/page/page.h"
#include "core/text/actions/caret_position_action.h"
#include "core/text/actions/caret_selection_action.h"
#include "core/text/actions/change_space_action.h"
#include "core/text/actions/change_text_block_rotate.h"
#include "core/text/actions/change_text_block_width.h"
#include "core/text/actions/move_items_action.h"
#include "core/text/actions/move_symbols_action.h"
#include "core/text/actions/paragraph_action.h"
#include "core/text/actions/symbol_action.h"
#include "core/text/actions/text_block_action.h"
#include "core/text/actions/text_target.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/actions/word_action.h"
#include "core/text/actions/word_part_action.h"
#include "core/text/applied_steps.h"
#include "core/text/caret.h"
#include "core/text/caret_edit_close.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"
#include "core/textmodel/word.h"
#include "core/textmodel/word_part.h"

namespace Core {

namespace {

// A step made from what the model holds at `at`, read under its page's content lock (and applied
// only after the lock is left, since applying changes what was read).
template <class Make>
std::unique_ptr<RollableAction> MadeAt(const TextPosition& at, Make make) {
  std::unique_ptr<RollableAction> step;
  RunAtPosition(at, [&](Page& page) { step = make(page); });
  return step;
}

// The result type is what `read` returns for a Page&, and it has to be default-constructible and
// returned by value, because it is created before the lock is taken and copied out before it is
// left.
template <class Read>
auto ReadAt(const TextPosition& at, Read read) {
  decltype(read(std::declval<Page&>())) value{};
  RunAtPosition(at, [&](Page& page) { value = read(page); });
  return value;
}

TextPosition With(const TextPosition& at, const TextIndices& indices) {
  return TextPosition(at.GetContainer(), indices);
}

}  // namespace

// Works in two stages. The word stage leaves a further word behind the caret and steps onto its
// start. The paragraph stage then moves that word and those after it into a new paragraph. The
// caret ends at the start of the new piece with the anchor on it, which CutBlockAt relies on when
// it reads the position back.
std::unique_ptr<MultipleAction> CCaret::InsertBreak(bool paragraph) {
  const TextPosition at = GetPosition();
  TextIndices i = at.GetIndices();
  // Counted before any step runs, since the moves below are worked out from the word's original
  // number of parts.
  const auto parts = static_cast<std::int32_t>(ReadAt(at, [&](Page& page) { return WordAt(page, at).GetPartCount(); }));
  AppliedSteps steps(document_);
  TextIndices nextWord = i;
  ++nextWord.word;
  nextWord.part = nextWord.symbol = 0;
  const auto newWordFromOwnSeparator = [&] {
    steps.Apply(MadeAt(at, [&](Page& page) {
      return std::make_unique<WordAction>(With(at, nextWord), WordAt(page, at).GetTrailingSymbol());
    }));
  };
  // The order of the tests matters: with the paragraph start handled here, the word-start case
  // below can step back one position and still be in the same paragraph, on the previous word's
  // separator.
  if (at.IsParagraphStart()) {
    // An empty word before the first one.
    steps.Apply(MadeAt(at, [&](Page& page) -> std::unique_ptr<RollableAction> {
      const Word& word = WordAt(page, at);
      // The new empty word takes its look from the first part of the word it pushes along, or from
      // that word's separator if it has no parts.
      if (word.GetPartCount() > 0) return std::make_unique<WordAction>(at, word.GetPart(0));
      return std::make_unique<WordAction>(at, word.GetTrailingSymbol());
    }));
  } else if (at.IsWordStart()) {
    const TextPosition before = at.Retreated(1);
    steps.Apply(MadeAt(before, [&](Page& page) {
      return std::make_unique<WordAction>(at, WordAt(page, before).GetTrailingSymbol());
    }));
  } else if (at.IsAtWordGap() || at.IsPartStart()) {
    // The new word is made first, with the old separator's look, because the next step changes
    // that separator.
    newWordFromOwnSeparator();
    // The separator takes the look of the word's last characters.
    const TextPosition before = at.Retreated(1);
    steps.Apply(
        MadeAt(before, [&](Page& page) { return std::make_unique<ChangeSpaceAction>(at, PartAt(page, before)); }));
    if (!at.IsAtWordGap()) {
      // The caret's part and those after it go to the new word. In a word of 3 parts with the
      // caret at the start of part 1, 3 - 1 = 2 parts move. The caret's indices then lie just
      // behind the parts that stay, which is the old word's separator.
      steps.Apply(std::make_unique<MoveWordPartAction>(at, With(at, nextWord), parts - i.part));
      i.symbol = 0;
    }
  } else {
    // The caret is inside a part, so the part itself is cut: a new part with the same look is put
    // behind it, takes the symbols from the caret on, and then moves to the new word with the
    // parts that follow.
    newWordFromOwnSeparator();
    steps.Apply(MadeAt(at, [&](Page& page) { return std::make_unique<ChangeSpaceAction>(at, PartAt(page, at)); }));
    TextIndices nextPart = i;
    ++nextPart.part;
    nextPart.symbol = 0;
    const TextPosition created = With(at, nextPart);
    steps.Apply(MadeAt(at, [&](Page& page) { return std::make_unique<WordPartAction>(created, PartAt(page, at)); }));
    steps.Apply(std::make_unique<MoveSymbolsAction>(at, created, i.symbol));
    // The count is still right although the word has gained a part. With 3 parts and a cut in part
    // 1 there are now 4, and those from index 2 on are 4 - 2 = 2, the same as 3 - 1.
    steps.Apply(std::make_unique<MoveWordPartAction>(created, With(at, nextWord), parts - i.part));
    i = nextPart;
  }
  Position() = With(at, i);
  // The position set above is the separator that ends the first piece; one step further is the
  // start of the second.
  Position().NextSymbol();

  if (paragraph) {
    const TextPosition j = GetPosition();
    TextIndices next = j.GetIndices();
    ++next.paragraph;
    next.word = next.part = next.symbol = 0;
    auto split = std::make_unique<MultipleAction>();
    std::int32_t words = 0;
    std::unique_ptr<RollableAction> insert = MadeAt(j, [&](Page& page) {
      const Paragraph& current = ParagraphAt(page, j);
      // Read after the word stage, so the new word is included. A 3-word paragraph cut inside word
      // 0 now has 4 words, the caret is in word 1, and 4 - 1 = 3 words move.
      words = static_cast<std::int32_t>(current.GetWordCount());
      ParagraphFormat format;
      format.origin = current.GetOrigin();
      format.indents = current.GetIndents();
      format.lineSpacingMode = current.GetLineSpacingMode();
      format.lineSpacing = current.GetLineSpacing();
      format.alignment = current.GetAlignment();
      return std::make_unique<ParagraphAction>(With(j, next), format);
    });
    {
      AppliedSteps inner(document_);
      inner.Apply(std::move(insert));
      // The new paragraph has to exist before words can move into it, hence the order of these two
      // steps.
      inner.Apply(std::make_unique<MoveWordAction>(j, With(j, next), words - j.GetWordIndex()));
      split = inner.Release();
    }
    steps.Add(std::move(split));
    Position() = With(j, next);
  }
  PlaceAnchor(GetPosition());
  return steps.Release();
}

// Removes the symbol at the caret and keeps the caret on whatever followed it. The word stays even
// when its last part goes; its separator is removed by JoinWithNextWord.
std::unique_ptr<MultipleAction> CCaret::DeleteSymbolInPart() {
  const TextPosition at = GetPosition();
  const auto count =
      static_cast<std::int32_t>(ReadAt(at, [&](Page& page) { return PartAt(page, at).GetSymbolCount(); }));
  AppliedSteps steps(document_);
  steps.Apply(std::make_unique<SymbolAction>(at));
  // A part left without symbols is removed as well. What came after it moves down to the same
  // indices, so the caret needs no change.
  if (count == 1) {
    // Without a second argument these actions remove the item at the position; given a look or
    // format, they insert one.
    steps.Apply(std::make_unique<WordPartAction>(at));
  } else if (at.GetSymbolIndex() == count - 1) {
    // The last symbol went, so the caret's index is now past the part's end. In a part of 4
    // symbols with the caret at 3, only 0 to 2 remain, and the caret moves to symbol 0 of the next
    // part index, which is the separator if no part follows.
    TextIndices next = at.GetIndices();
    ++next.part;
    next.symbol = 0;
    Position() = With(at, next);
    Anchor() = GetPosition();
  }
  return steps.Release();
}

// Deletes the separator at the caret by reducing the harder cases to the simplest: a next word in
// another block is first brought into this block, then into this paragraph, and finally its parts
// join the caret's word. `d` is rewritten after each stage to where that word now lies. The
// caret's own indices stay valid, since the changes happen behind it.
std::unique_ptr<MultipleAction> CCaret::JoinWithNextWord() {
  const TextPosition at = GetPosition();
  const TextIndices i = at.GetIndices();
  TextIndices d = at.Advanced(1).GetIndices();
  const PageContainer& container = *at.GetContainer();
  AppliedSteps steps(document_);
  // Pages are not compared: DeleteAtCaret does not come here from the end of a page, so the next
  // block is on the same page.
  if (d.block != i.block) {
    const TextPosition next = With(at, d);
    steps.Apply(std::make_unique<UpdateTextBlockAction>(1, next));
    const float angle = ReadAt(at, [&](Page& page) { return BlockAt(page, at).GetAngle(); });
    const float nextAngle = ReadAt(next, [&](Page& page) { return BlockAt(page, next).GetAngle(); });
    // One block has one angle, so the next block is turned to the caret's before their paragraphs
    // are put together.
    if (angle != nextAngle) steps.Apply(std::make_unique<ChangeTextBlockRotate>(container, d.page, d.block, angle));
    const auto paragraphs =
        static_cast<std::int32_t>(ReadAt(next, [&](Page& page) { return BlockAt(page, next).GetParagraphCount(); }));
    TextIndices from = d;
    from.paragraph = from.word = from.part = from.symbol = 0;
    TextIndices to = i;
    ++to.paragraph;
    to.word = to.part = to.symbol = 0;
    steps.Apply(std::make_unique<MoveParagraphAction>(With(at, from), With(at, to), paragraphs));
    // The block is removed only once its paragraphs have left it.
    steps.Apply(std::make_unique<TextBlockAction>(With(at, from)));
    // With the caret in block 0, paragraph 2, and the next word in block 1, paragraph 0, the word
    // is now in block 0, paragraph 0 + 2 + 1 = 3. The paragraph indices therefore differ, and the
    // stage below runs too.
    d = {i.page, i.block, i.paragraph + 1 + d.paragraph, d.word, 0, 0};
  }
  if (d.paragraph != i.paragraph) {
    const TextPosition next = With(at, d);
    const auto words =
        static_cast<std::int32_t>(ReadAt(next, [&](Page& page) { return ParagraphAt(page, next).GetWordCount(); }));
    TextIndices to = i;
    ++to.word;
    to.part = to.symbol = 0;
    // The words land directly behind the caret's word, in its paragraph and under that paragraph's
    // format; the emptied paragraph is then removed.
    steps.Apply(std::make_unique<MoveWordAction>(next, With(at, to), words - d.word));
    steps.Apply(std::make_unique<ParagraphAction>(next));
    d = to;
  }
  d.part = d.symbol = 0;
  const TextPosition next = With(at, d);
  // The caret's separator takes the next word's, then the next word's parts join the caret's word.
  steps.Apply(MadeAt(next, [&](Page& page) {
    return std::make_unique<ChangeSpaceAction>(at, WordAt(page, next).GetTrailingSymbol());
  }));
  const auto parts =
      static_cast<std::int32_t>(ReadAt(next, [&](Page& page) { return WordAt(page, next).GetPartCount(); }));
  TextIndices target = i;
  // The part count is the index just past the last part, so the moved parts are appended: a word
  // with 2 parts receives them from index 2, an empty word from index 0.
  target.part = static_cast<std::int32_t>(ReadAt(at, [&](Page& page) { return WordAt(page, at).GetPartCount(); }));
  target.symbol = 0;
  steps.Apply(std::make_unique<MoveWordPartAction>(next, With(at, target), parts));
  steps.Apply(std::make_unique<WordAction>(next));
  return steps.Release();
}

// Deletes one position forward. Inside a word that is a symbol, at a gap it is the separator. One
// call uses up one position, even where the caret merely steps over a page end, and
// DeleteSelectionSymbols counts on this.
std::unique_ptr<MultipleAction> CCaret::DeleteAtCaret() {
  const TextPosition at = GetPosition();
  if (!at.IsAtWordGap()) return DeleteSymbolInPart();
  // Taken before anything is removed, because the caret's own position may be gone afterwards.
  const TextPosition next = at.Advanced(1);
  if (at.IsPageStart() && at.IsPageEnd()) {
    // The page's whole text is one empty word: its block goes.
    AppliedSteps steps(document_);
    steps.Apply(std::make_unique<WordAction>(at));
    steps.Apply(std::make_unique<ParagraphAction>(at));
    steps.Apply(std::make_unique<TextBlockAction>(at));
    Anchor() = Position() = next;
    return steps.Release();
  }
  if (at.IsPageEnd()) {
    // Never joined with the next page's text: the caret steps onto it.
    Position() = next;
    // An empty action and not null, as the callers use the result without a test.
    return std::make_unique<MultipleAction>();
  }
  return JoinWithNextWord();
}

std::unique_ptr<MultipleAction> CCaret::DeleteSelectionSymbols() {
  auto [start, end] = GetSelectionRange();
  PlaceAnchor(start);
  Position() = start;
  // Counted up front, since the end position goes stale with the first deletion. In "ab cd" with
  // "b c" selected the count is 3: deleting "b" leaves the caret at the gap, the join puts it on
  // "c", and deleting that leaves "ad".
  const std::int64_t count = end.CountFrom(start);
  AppliedSteps steps(document_);
  for (std::int64_t k = 0; k < count; ++k) steps.Add(DeleteAtCaret());
  return steps.Release();
}

// Applies one layout step per block, from the block of `from` to the block of `to`, both included.
// It has to run before the edit, while the indices still name the old blocks. A `to` at the very
// start of a block takes that block in, which covers a deletion that joins two blocks.
std::unique_ptr<MultipleAction> RecordBlocks(Document& document, const TextPosition& from, const TextPosition& to) {
  AppliedSteps steps(document);
  TextPosition block = from.Truncated();
  const TextIndices last = to.Truncated().GetIndices();
  while (block.IsSet() && !block.IsEnd() && block.GetIndices() <= last) {
    steps.Apply(std::make_unique<UpdateTextBlockAction>(1, block));
    TextPosition next = block;
    next.NextBlock();
    next = next.Truncated();
    // Stops when NextBlock makes no progress; the loop would otherwise not end.
    if (next == block) break;
    block = next;
  }
  return steps.Release();
}

void CCaret::DeleteOneSymbol(bool backward) {
  const TextPosition start = GetPosition();
  // The edit starts from a bare caret, so `before` drops any selection, while `found` keeps the
  // real state for the failure path.
  const CaretState before{GetBoundContainer(), start, start};
  const TextPosition first = backward ? start.Retreated(1) : start;
  const CaretState found = CaretState::Of(*this);
  const FontAttributes typing = typing_;
  // Declared outside the try because the frame holds plain pointers to them: they have to outlive
  // it when an exception unwinds, and be available for the history on success.
  std::unique_ptr<MultipleAction> record, deletion;
  std::unique_ptr<CaretSelectionAction> hide;
  CaretEditClose close;
  bool hidden = false;
  try {
    hide = std::make_unique<CaretSelectionAction>(*this, 0);
    hide->Apply(&document_);
    // Set only after Apply returned, so the failure path is not handed a hide step that was never
    // applied.
    hidden = true;
    AppliedFrame frame(document_);
    record = RecordBlocks(document_, first, first.Advanced(1));
    frame.Applied(record.get());
    if (backward) {
      // Deleting backward is a step back followed by the same forward deletion.
      Position().PrevSymbol();
      PlaceAnchor(GetPosition());
    }
    deletion = DeleteAtCaret();
    frame.Applied(deletion.get());
    close = CloseCaretEdit(*this, frame, before, true);
  } catch (...) {
    RestoreAfterFailedEdit(found, typing, hidden ? hide.get() : nullptr);
    throw;
  }
  auto edit = std::make_unique<MultipleAction>();
  edit->Add(std::move(hide));
  edit->Add(std::move(close.place));
  edit->Add(std::move(deletion));
  edit->Add(std::move(close.show));
  // The FIFO group reverts in the order of adding: on undo the text comes back first and the
  // layout update follows it.
  auto fifo = std::make_unique<FIFOMultipleAction>();
  fifo->Add(std::move(edit));
  fifo->Add(std::move(close.update));
  PushRecorded(std::move(record), std::move(fifo));
}

// Runs like DeleteOneSymbol, but over the selection and with a page refresh. The refresh comes
// before the deletion because it reads the selection, which DeleteSelectionSymbols collapses to
// its start.
void CCaret::DeleteSelection() {
  const TextPosition anchor = GetAnchor();
  const TextPosition start = GetPosition();
  const CaretState before{GetBoundContainer(), anchor, start};
  const auto [from, to] = GetSelectionRange();
  const FontAttributes typing = typing_;
  std::unique_ptr<MultipleAction> record, refresh, deletion;
  std::unique_ptr<CaretSelectionAction> hide;
  CaretEditClose close;
  bool hidden = false;
  try {
    hide = std::make_unique<CaretSelectionAction>(*this, 0);
    hide->Apply(&document_);
    hidden = true;
    AppliedFrame frame(document_);
    record = RecordBlocks(document_, from, to);
    frame.Applied(record.get());
    refresh = RefreshPagesUpToSelection();
    frame.Applied(refresh.get());
    deletion = DeleteSelectionSymbols();
    frame.Applied(deletion.get());
    close = CloseCaretEdit(*this, frame, before, true);
  } catch (...) {
    RestoreAfterFailedEdit(before, typing, hidden ? hide.get() : nullptr);
    throw;
  }
  auto edit = std::make_unique<MultipleAction>();
  edit->Add(std::move(hide));
  edit->Add(std::move(close.place));
  edit->Add(std::move(deletion));
  edit->Add(std::move(close.show));
  auto fifo = std::make_unique<FIFOMultipleAction>();
  fifo->Add(std::move(edit));
  fifo->Add(std::move(refresh));
  fifo->Add(std::move(close.update));
  PushRecorded(std::move(record), std::move(fifo));
}

// Takes over two non-null actions that are already applied and pushes them as one history entry,
// filed under the page the caret is on after the edit.
void CCaret::PushRecorded(std::unique_ptr<MultipleAction> record, std::unique_ptr<RollableAction> edit) {
  const int page = GetPosition().ClampedPage();
  edit->SetPage(page);
  // The recorded placements come back last on undo, after every layout of the edit.
  auto all = std::make_unique<MultipleAction>();
  all->Add(std::move(record));
  all->Add(std::move(edit));
  all->SetPage(page);
  document_.GetActionHistory().Push(std::move(all));
}

std::unique_ptr<MultipleAction> CCaret::RefreshPagesUpToSelection() {
  const auto [start, end] = GetSelectionRange();
  // An end at the start of a page leaves that page out. An end inside page 2 gives 3, so pages 0
  // to 2 are updated; an end at the start of page 2 gives 2, so pages 0 and 1.
  const int pages = end.ClampedPage() + (end.IsPageStart() ? 0 : 1);
  AppliedSteps steps(document_);
  for (int page = 0; page < pages; ++page) steps.Apply(std::make_unique<UpdatePageAction>(page));
  return steps.Release();
}

// Adds up the symbol widths of the caret's line and widens the block if the sum exceeds it. A line
// of 112 in a block of 100 makes the block 112; a line of 96 changes nothing, so the block never
// shrinks here.
void CCaret::WidenBlockToLine(MultipleAction& edit) {
  const TextPosition at = GetPosition();
  if (!at.IsSet() || at.IsEnd()) return;
  const TextPosition first = at.LineStart();
  const TextPosition last = at.LineEnd();
  float width = 0;
  float blockWidth = 0;
  bool lines = false;
  RunAtPosition(at, [&](Page& page) {
    // A paragraph without lines has no line to measure, and the method then returns without a
    // change.
    lines = ParagraphAt(page, at).GetLineCount() > 0;
    blockWidth = BlockAt(page, at).GetWidth();
  });
  if (!lines || !first.IsSet() || !last.IsSet()) return;
  // The line's symbols, the separator of its last word included.
  ForEachSymbol(first, last.Advanced(1), [&](const TextPosition& symbol) {
    RunAtPosition(symbol, [&](Page&) {
      if (const Symbol* s = symbol.GetSymbol()) width += s->GetRect().GetWidth();
    });
  });
  if (width <= blockWidth) return;
  auto widen =
      std::make_unique<ChangeTextBlockWidth>(*at.GetContainer(), at.GetPageIndex(), at.GetBlockIndex(), width, true);
  // The paragraphs not typed in keep their lines: a widening for one line moves no other text.
  widen->KeepOtherParagraphs(static_cast<std::size_t>(at.GetParagraphIndex()));
  widen->Apply(&document_);
  // Added only after it was applied, so if Apply throws, the caller's edit holds no step that did
  // not take place.
  edit.Add(std::move(widen));
}

}  // namespace Core
