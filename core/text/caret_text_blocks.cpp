// The caret's new text blocks and its attribute commands.

#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/math/matrix.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/document/history/multiple_action.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/text_state.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/page/page/page.h"
#include "core/text/actions/caret_position_action.h"
#include "core/text/actions/caret_selection_action.h"
#include "core/text/actions/paragraph_action.h"
#include "core/text/actions/text_block_action.h"
#include "core/text/actions/text_target.h"
#include "core/text/actions/word_action.h"
#include "core/text/applied_steps.h"
#include "core/text/caret.h"
#include "core/text/caret_edit_close.h"
#include "core/textmodel/phrase_font_attributes.h"
#include "core/textmodel/text_block.h"

namespace Core {

// Adds an empty block after the page's last one and returns an action that has already been
// carried out, so the caller only has to record it. Null means that a find-all is running and
// nothing was touched. A page the container cannot give throws before any edit.
std::unique_ptr<MultipleAction> CCaret::MakeCreateTextBlockAction(const PageContainer& container, int page,
                                                                  const Math::Point& point,
                                                                  const FontAttributes& attributes) {
  if (IsFindAllRunning()) return nullptr;
  ResetSearchState();
  std::lock_guard lock(quickFindLock_);
  const TextPosition anchor = GetAnchor();
  const TextPosition position = GetPosition();
  const CaretState before = CaretState::Of(*this);
  Page* target = container.GetTextPage(page);
  if (!target) throw std::out_of_range("caret: no page for the new text block");
  // The block count is the index just past the last block: on a page with three blocks the new one
  // gets index 3. The zeros after it put the position at the very start of its text.
  const TextPosition at(&container, {page, target->GetTextBlockCount(), 0, 0, 0, 0});
  const int rotation = target->GetRotation();
  // The block's origin is the point turned back by the page's rotation, while the block itself
  // carries the rotation. On a page turned by 90 the point is turned by -90 and the block gets 90.
  Math::Point origin = point;
  Math::Matrix turn;
  turn.Rotate(static_cast<float>(-rotation), false);
  turn.TransformPoint(origin);

  // Fonts are looked up before the content lock: making one from an installed face writes to the
  // file.
  std::shared_ptr<FontResource> font =
      attributes.HasFamily() ? GetFontLookup().GetFont({attributes.family.name, attributes.family.programKind},
                                                       attributes.HasStyle() ? attributes.style : 0)
                             : GetFontLookup().GetDefaultFont();
  TextState state;
  GraphicsStateParams params;
  ApplyFillColor(attributes, params);
  params.matrix.Rotate(static_cast<float>(rotation), true);
  TextObject* text = nullptr;
  {
    // The lock covers only the font's registration and the insertion, and is released before the
    // steps run. The content owns the text object after the move, so the plain pointer stays
    // usable for the word step and for the cleanup on failure.
    Page::ContentLock content(*target);
    state.font.SetFont(font);
    if (font) state.font.SetName(target->GetRepository().AddResource(font));
    state.font.SetSize(attributes.HasSize() ? attributes.size : 14.0f);
    auto made = std::make_unique<TextObject>();
    text = made.get();
    content.GetContent().Append(std::move(made));
  }

  // Declared outside the try block because the frame works with plain pointers to the actions:
  // they must still exist when an exception makes the frame revert them.
  std::unique_ptr<CaretSelectionAction> hide;
  CaretEditClose close;
  std::unique_ptr<MultipleAction> block;
  try {
    AppliedFrame frame(document_);
    hide = std::make_unique<CaretSelectionAction>(*this, 0);
    frame.Apply(hide.get());
    // The steps go from the outside in, block, paragraph, then word, all at the same position, and
    // each needs the one before it. Until Release a failure is undone by this object; once the
    // frame has been told of the block, by the frame.
    AppliedSteps steps(document_);
    steps.Apply(std::make_unique<TextBlockAction>(at, origin, 10.0f, static_cast<float>(rotation), false));
    ParagraphFormat format;
    format.origin = point;
    steps.Apply(std::make_unique<ParagraphAction>(at, format));
    steps.Apply(std::make_unique<WordAction>(at, text, 0, state, params, 0.0f));
    block = steps.Release();
    frame.Applied(block.get());
    Anchor() = Position() = at;
    // The layout comes before the edit is closed. CloseCaretEdit is then given the new block's
    // start as both ends of the caret, which is an empty selection.
    RunOnContainerPage(container, page, true, [&](Page& laid) { BlockAt(laid, at).Layout(); });
    close = CloseCaretEdit(*this, frame, before, CaretState{&container, at, at}, false);
  } catch (...) {
    // Nothing of the new block stays, its empty text object included.
    {
      // The frame and the steps were destroyed on the way here, so the block is already reverted
      // when its text object goes. The object was appended outside the steps, which is why it
      // needs a removal of its own.
      Page::ContentLock content(*target);
      content.GetContent().Remove(text);
    }
    SetBoundContainer(before.container);
    Anchor() = anchor;
    Position() = position;
    throw;
  }
  // The recorded order is not the order of making: the caret's placement came last, from
  // CloseCaretEdit, but stands between the hiding of the selection and the block.
  auto result = std::make_unique<MultipleAction>();
  result->Add(std::move(hide));
  result->Add(std::move(close.place));
  result->Add(std::move(block));
  result->Add(std::move(close.show));
  result->SetPage(GetPosition().ClampedPage());
  if (GetBoundContainer() != &container) SetBoundContainer(&container);
  return result;
}

void CCaret::CreateTextBlock(const PageContainer& container, int page, const Math::Point& point) {
  if (auto action = MakeCreateTextBlockAction(container, page, point, typing_))
    document_.GetActionHistory().Push(std::move(action));
}

// The attributes are merged before any check, so they count for the next typed character even when
// no text can change. A selection is then reformatted as a whole. A bare caret at a block's end
// passes its empty range on, and anywhere else nothing is recorded.
void CCaret::ApplyTextProperties(const FontAttributes& attributes) {
  MergeTypingAttributes(attributes);
  const PageContainer* container = GetBoundContainer();
  if (!container || !HasPosition() || IsFindAllRunning() || IsInPlacedText()) return;
  ResetSearchState();
  std::lock_guard lock(quickFindLock_);
  const TextPosition anchor = GetAnchor();
  const TextPosition position = GetPosition();
  std::unique_ptr<RollableAction> result;
  try {
    if (HasSelection()) {
      const CaretState before = CaretState::Of(*this);
      AppliedFrame frame(document_);
      auto hide = std::make_unique<CaretSelectionAction>(*this, 0);
      frame.Apply(hide.get());
      // The text has already changed when this returns, so the frame is told with Applied; Apply
      // would carry the change out a second time.
      auto range = ApplyFontToRange(attributes, *container, GetAnchor(), GetPosition());
      frame.Applied(range.get());
      CaretEditClose close = CloseCaretEdit(*this, frame, before, false);
      auto all = std::make_unique<MultipleAction>();
      all->Add(std::move(hide));
      all->Add(std::move(close.place));
      all->Add(std::move(range));
      all->Add(std::move(close.show));
      all->SetPage(GetPosition().ClampedPage());
      result = std::move(all);
    } else if (IsAtBlockEndWithoutSelection()) {
      result = ApplyFontToRange(attributes, *container, anchor, position);
    }
  } catch (...) {
    Anchor() = anchor;
    Position() = position;
    throw;
  }
  if (result) document_.GetActionHistory().Push(std::move(result));
}

// Works on the given ranges instead of the caret's selection and merges nothing into the typing
// attributes. All ranges end up in one action, so they are undone together.
void CCaret::ApplyTextPropertiesToRanges(const FontAttributes& attributes, const PageContainer& container,
                                         const std::vector<Range>& ranges) {
  if (IsFindAllRunning() || ranges.empty()) return;
  ResetSearchState();
  std::lock_guard lock(quickFindLock_);
  const TextPosition anchor = GetAnchor();
  const TextPosition position = GetPosition();
  std::unique_ptr<MultipleAction> all;
  try {
    AppliedSteps steps(document_);
    for (const auto& [first, second] : ranges) steps.Add(ApplyFontToRange(attributes, container, first, second));
    all = steps.Release();
  } catch (...) {
    // The steps have already reverted the ranges done so far, so the old caret ends fit the text
    // again.
    Anchor() = anchor;
    Position() = position;
    throw;
  }
  // The range edits move the caret to their ends: the selection stays as it was.
  Anchor() = anchor;
  Position() = position;
  // There is a last range to ask, since an empty list returned at the top.
  all->SetPage(ranges.back().second.ClampedPage());
  document_.GetActionHistory().Push(std::move(all));
}

// Without a bound container the four flags keep the values the caller gave them.
void CCaret::GetAvailableFontStyles(bool& regular, bool& bold, bool& italic, bool& boldItalic) {
  if (!GetBoundContainer()) return;
  Range selection;
  {
    // The lock is held only to read the selection, because GetRangesFontStyles takes the same lock
    // itself.
    std::lock_guard lock(quickFindLock_);
    selection = GetSelectionRange();
  }
  GetRangesFontStyles({selection}, regular, bold, italic, boldItalic);
}

void CCaret::GetRangesFontStyles(const std::vector<Range>& ranges, bool& regular, bool& bold, bool& italic,
                                 bool& boldItalic) {
  // A set, so each family is looked up once however many symbols use it: 200 symbols in two
  // families give two lookups. Ranges without symbols give none and leave the flags alone.
  std::set<std::pair<std::string, std::int32_t>> families;
  {
    std::lock_guard lock(quickFindLock_);
    for (const auto& [start, end] : ranges) {
      ForEachSymbol(start, end, [&](const TextPosition& at) {
        RunAtPosition(at, [&](Page& page) {
          const FontFamily family = GetPhraseFontAttributes(PhraseAt(page, at)).family;
          families.emplace(family.name, family.programKind);
        });
      });
    }
  }
  for (const auto& [name, kind] : families) GetFontStyles({name, kind}, regular, bold, italic, boldItalic);
}

}  // namespace Core
