// The caret's block edits: cutting a text block at a position or around a range, the split and
// merge commands on the selection, and the cuts and removals headers and footers are made with.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/document/history/fifo_multiple_action.h"
#include "core/document/history/multiple_action.h"
#include "core/page/page/page.h"
#include "core/text/actions/merge_text_blocks_action.h"
#include "core/text/actions/move_items_action.h"
#include "core/text/actions/paragraph_indents_action.h"
#include "core/text/actions/remove_text_blocks_action.h"
#include "core/text/actions/text_block_action.h"
#include "core/text/actions/text_block_scale_action.h"
#include "core/text/actions/text_target.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/applied_steps.h"
#include "core/text/caret.h"
#include "core/text/caret_edit_close.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"

namespace Core {

namespace {

// The box of the symbol at the position, in its block's frame (y up).
Math::Rectangle SymbolRect(const TextPosition& at) {
  Math::Rectangle rect;
  RunAtPosition(at, [&](Page&) {
    const Symbol* symbol = at.GetSymbol();
    if (!symbol) throw std::out_of_range("caret: no symbol at the position");
    rect = symbol->GetRect();
  });
  return rect;
}

Math::Point Corner(const TextPosition& at) { return SymbolRect(at).GetTopLeft(); }

struct BlockFrame {
  Math::Point origin;
  float width = 0;
  float angle = 0;
  bool mirrored = false;
};

BlockFrame FrameOf(const TextPosition& at) {
  BlockFrame frame;
  RunAtPosition(at, [&](Page& page) {
    const TextBlock& block = BlockAt(page, at);
    frame = {block.GetOrigin(), block.GetWidth(), block.GetAngle(), block.IsMirrored()};
  });
  return frame;
}

std::int32_t ParagraphCount(const TextPosition& at) {
  std::size_t count = 0;
  RunAtPosition(at, [&](Page& page) { count = BlockAt(page, at).GetParagraphCount(); });
  return static_cast<std::int32_t>(count);
}

TextPosition WithIndices(const TextPosition& at, const TextIndices& indices) {
  return TextPosition(at.GetContainer(), indices);
}

// A width the scale steps can reach: a factor must be above 0.
float Factor(float width, float of) { return width > 0 && of > 0 ? width / of : 1.0f; }

}  // namespace

std::unique_ptr<FIFOMultipleAction> CCaret::SplitBlockAt(TextPosition& p) { return CutBlockAt(p, nullptr, 0); }

std::unique_ptr<FIFOMultipleAction> CCaret::SplitBlockAtTo(TextPosition& p, const Math::Point& origin, float width) {
  return CutBlockAt(p, &origin, width);
}

std::unique_ptr<FIFOMultipleAction> CCaret::CutBlockAt(TextPosition& p, const Math::Point* givenOrigin,
                                                       float givenWidth) {
  const BlockFrame block = FrameOf(p);
  const Math::Rectangle symbol = SymbolRect(p);
  ParagraphIndents indents;
  if (!givenOrigin) {
    RunAtPosition(p, [&](Page& page) { indents = ParagraphAt(page, p).GetIndents(); });
    indents.spaceBefore = 0;
    // The moved first line starts where the cut was.
    if (!p.IsParagraphStart()) indents.firstLineIndent = symbol.left - block.origin.x - indents.leftIndent;
  }
  const Math::Point origin = givenOrigin ? *givenOrigin : Math::Point(block.origin.x, symbol.top);
  const float width = givenOrigin ? givenWidth : block.width;

  AppliedSteps steps(document_);
  if (!p.IsParagraphStart()) {
    Anchor() = Position() = p;
    steps.Add(InsertBreak(true));
    p = GetPosition();
    steps.Apply(std::make_unique<ParagraphIndentsAction>(p, indents));
  }
  TextIndices target = p.GetIndices();
  ++target.block;
  target.paragraph = target.word = target.part = target.symbol = 0;
  const TextPosition s = WithIndices(p, target);
  const std::int32_t moved = ParagraphCount(p) - p.GetParagraphIndex();
  auto update = std::make_unique<UpdateTextBlockAction>(0, p);
  auto updateNew = std::make_unique<UpdateTextBlockActionInv>(1, s);
  steps.Apply(std::make_unique<TextBlockAction>(s, origin, width, block.angle, block.mirrored));
  steps.Apply(std::make_unique<MoveParagraphAction>(p, s, moved));
  p = s;
  // The cut's own steps revert first on undo; the layouts of both blocks come after them.
  std::unique_ptr<MultipleAction> cut = steps.Release();
  AppliedFrame frame(document_);
  frame.Applied(cut.get());
  frame.Apply(update.get());
  frame.Apply(updateNew.get());
  frame.Done();
  auto result = std::make_unique<FIFOMultipleAction>();
  result->SetPage(s.ClampedPage());
  result->Add(std::move(cut));
  result->Add(std::move(update));
  result->Add(std::move(updateNew));
  return result;
}

std::unique_ptr<MultipleAction> CCaret::SplitTextBlockAtRange(TextPosition& s, TextPosition& e) {
  if (e.IsBlockEnd()) e.NextSymbol();
  const TextPosition b = s.Truncated();
  TextPosition n = e;
  if (!e.IsBlockStart()) {
    n = e.BlockEnd();
    n.NextSymbol();
  }
  const BlockFrame block = FrameOf(b);
  const float w = block.width;
  const Math::Point o = block.origin;
  const TextPosition lastOfBlock = n.Retreated(1);

  AppliedSteps steps(document_);
  if (s != b && e != n) {
    float w1 = w, w2 = w, w3 = w;
    const Math::Point sc = Corner(s), ec = Corner(e);
    Math::Point o2(o.x, sc.y), o3(o.x, ec.y);
    // A first piece on the block's first line is as wide as its text.
    if (s.SameLine(b)) w1 = sc.x - o.x;
    if (s.SameLine(e.Retreated(1))) {
      o2 = sc;
      w2 = SymbolRect(e.Retreated(1)).right - sc.x;
    }
    if (e.SameLine(lastOfBlock)) {
      o3 = ec;
      w3 = SymbolRect(lastOfBlock).right - ec.x;
    }
    steps.Apply(std::make_unique<UpdateTextBlockAction>(1, b));
    steps.Apply(std::make_unique<TextBlockScaleAction>(b, Factor(w1, w)));
    const std::int64_t count = e.CountFrom(s);
    steps.Add(SplitBlockAtTo(s, o2, w2));
    e = s.Advanced(count);
    steps.Add(SplitBlockAtTo(e, o3, w3));
    steps.Apply(std::make_unique<TextBlockScaleAction>(s, Factor(w2, FrameOf(s).width)));
  } else if (s != b || e != n) {
    const bool atStart = s != b;
    TextPosition x = atStart ? s : e;
    float w1 = w, w2 = w;
    const Math::Point xc = Corner(x);
    Math::Point origin(o.x, xc.y);
    if (x.SameLine(b)) w1 = xc.x - o.x;
    if (x.SameLine(lastOfBlock)) {
      origin = xc;
      w2 = SymbolRect(lastOfBlock).right - xc.x;
    }
    const std::int64_t count = e.CountFrom(s);
    steps.Add(SplitBlockAtTo(x, origin, w2));
    if (atStart) {
      s = x;
      e = s.Advanced(count);
    } else {
      // The range is the first piece: it ends where the new block starts.
      e = x;
    }
    steps.Apply(std::make_unique<TextBlockScaleAction>(b, Factor(w1, w)));
  }
  return steps.Release();
}

bool CCaret::CanSplitTextBlock() const {
  if (!GetBoundContainer() || !HasSelection()) return false;
  const auto [s, e] = GetSelectionRange();
  if (!s.SameBlock(e)) return false;
  return !s.IsBlockStart() || e != s.BlockEnd();
}

namespace {

// The first block the merge of [s, e) takes (s moved to its start) and how many blocks: from
// s's block to the block e starts or lies in, and to the page's end when e is on a later page.
std::int32_t MergeSpan(TextPosition& s, TextPosition e) {
  if (!s.IsBlockStart()) s = s.Truncated();
  if (!e.IsBlockStart()) {
    e.NextBlock();
    e = e.Truncated();
  }
  std::int32_t last = e.GetBlockIndex();
  if (e.IsPageStart() || !e.SamePage(s)) RunAtPosition(s, [&](Page& page) { last = page.GetTextBlockCount(); });
  return last - s.GetBlockIndex();
}

}  // namespace

bool CCaret::CanMergeTextBlocks() const {
  if (!GetBoundContainer() || !HasSelection()) return false;
  auto [s, e] = GetSelectionRange();
  // A selection ending at a page's start ends on the page before.
  const std::int32_t lastPage = e.IsPageStart() ? e.Retreated(1).GetPageIndex() : e.GetPageIndex();
  if (s.GetPageIndex() != lastPage || s.SameBlock(e)) return false;
  // A selection ending at the start of the block after its own touches one block only.
  return MergeSpan(s, e) >= 2;
}

void CCaret::RunBlockCommand(const TextPosition& recordFrom, const TextPosition& recordTo,
                             const std::function<std::unique_ptr<RollableAction>(CaretState& after)>& body) {
  const CaretState before = CaretState::Of(*this);
  const FontAttributes typing = typing_;
  std::unique_ptr<MultipleAction> record;
  std::unique_ptr<RollableAction> change;
  std::unique_ptr<CaretSelectionAction> hide;
  CaretEditClose close;
  bool hidden = false;
  try {
    hide = std::make_unique<CaretSelectionAction>(*this, 0);
    hide->Apply(&document_);
    hidden = true;
    AppliedFrame frame(document_);
    record = RecordBlocks(document_, recordFrom, recordTo);
    frame.Applied(record.get());
    CaretState after{before.container, {}, {}};
    change = body(after);
    frame.Applied(change.get());
    close = CloseCaretEdit(*this, frame, before, after, false);
  } catch (...) {
    RestoreAfterFailedEdit(before, typing, hidden ? hide.get() : nullptr);
    throw;
  }
  auto edit = std::make_unique<MultipleAction>();
  edit->Add(std::move(hide));
  edit->Add(std::move(change));
  edit->Add(std::move(close.place));
  edit->Add(std::move(close.show));
  PushRecorded(std::move(record), std::move(edit));
}

void CCaret::SplitTextBlock() {
  if (IsFindAllRunning() || !CanSplitTextBlock() || IsInPlacedText()) return;
  ResetSearchState();
  std::lock_guard lock(quickFindLock_);
  // Named copies: clang does not let a lambda capture structured bindings.
  const auto range = GetSelectionRange();
  auto s = range.first;
  auto e = range.second;
  RunBlockCommand(s, s, [&](CaretState& after) {
    std::unique_ptr<MultipleAction> split = SplitTextBlockAtRange(s, e);
    // The new block selected, without its closing separator.
    e.PrevSymbol();
    after.anchor = s;
    after.position = e;
    return split;
  });
}

void CCaret::MergeTextBlocks() {
  if (IsFindAllRunning() || !CanMergeTextBlocks() || IsInPlacedText()) return;
  // Named copies: clang does not let a lambda capture structured bindings.
  const auto range = GetSelectionRange();
  TextPosition s = range.first;
  const std::int32_t count = MergeSpan(s, range.second);
  ResetSearchState();
  std::lock_guard lock(quickFindLock_);
  RunBlockCommand(s, s.PageEnd(), [&](CaretState& after) {
    auto merge = std::make_unique<MergeTextBlocksAction>(s, count);
    merge->Apply(&document_);
    after.anchor = s;
    after.position = s.BlockEnd();
    return merge;
  });
}

std::unique_ptr<MultipleAction> CCaret::IsolateRange(TextPosition& s, TextPosition& e) {
  const PageContainer* found = GetBoundContainer();
  if (found != &pages_) SetBoundContainer(&pages_);
  const TextPosition anchor = GetAnchor();
  const TextPosition position = GetPosition();
  std::unique_ptr<MultipleAction> result;
  try {
    AppliedSteps steps(document_);
    if (!s.IsBlockStart()) {
      const std::int64_t count = e.CountFrom(s);
      steps.Add(SplitBlockAt(s));
      e = s.Advanced(count);
    }
    if (!e.IsEnd() && e.IsBlockEnd()) e.NextSymbol();
    if (!e.IsBlockStart()) steps.Add(SplitBlockAt(e));
    result = steps.Release();
  } catch (...) {
    Anchor() = anchor;
    Position() = position;
    SetBoundContainer(found);
    throw;
  }
  // The cuts placed the caret at them: it goes back where it was, with the binding found.
  Anchor() = anchor;
  Position() = position;
  SetBoundContainer(found);
  return result;
}

std::unique_ptr<MultipleAction> CCaret::RemoveTextBlocksBetween(const TextPosition& s, const TextPosition& e) {
  // Only blocks of start's page: a removal step works at start's page and block index.
  std::int32_t blocks = 0;
  RunAtPosition(s, [&](Page& page) { blocks = page.GetTextBlockCount(); });
  std::int32_t last = e.SamePage(s) && !e.IsEnd() ? e.GetBlockIndex() : blocks;
  if (last > blocks) last = blocks;
  AppliedSteps steps(document_);
  const TextPosition at = s.Truncated();
  for (std::int32_t index = s.GetBlockIndex(); index < last; ++index)
    steps.Apply(std::make_unique<RemoveTextBlocksAction>(at));
  auto result = steps.Release();
  result->SetPage(s.ClampedPage());
  return result;
}

}  // namespace Core
