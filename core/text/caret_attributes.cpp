// The caret's answers about the attributes of the selected text and its edits of them.

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/content/color/color.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/text/phrase.h"
#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/document/history/multiple_action.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/page/page/page.h"
#include "core/text/actions/caret_position_action.h"
#include "core/text/actions/caret_selection_action.h"
#include "core/text/actions/change_font_action.h"
#include "core/text/actions/increase_font_size_action.h"
#include "core/text/actions/move_symbols_action.h"
#include "core/text/actions/text_target.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/actions/word_part_action.h"
#include "core/text/caret.h"
#include "core/textmodel/phrase_font_attributes.h"
#include "core/textmodel/word.h"
#include "core/textmodel/word_part.h"

namespace Core {

namespace {

// Runs `read` (CPhrase&) on the phrase of the position's part slot (whatever its symbol index)
// under its page's content lock; false when the position addresses no phrase.
template <class Read>
bool ReadPhrase(const TextPosition& at, Read read) {
  if (!at.IsSet() || at.IsEnd()) return false;
  Page* page = at.GetPage();
  if (!page) return false;
  Page::ContentLock lock(*page);
  if (!page->AreTextBlocksBuilt()) return false;
  try {
    read(PhraseAt(*page, at));
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
}

// The attributes of the phrase at the position; all at keep where there is none.
FontAttributes AttributesAt(const TextPosition& at) {
  FontAttributes attributes;
  ReadPhrase(at, [&](const CPhrase& phrase) { attributes = GetPhraseFontAttributes(phrase); });
  return attributes;
}

// The position's part slot with the symbol index 0: slots compare by these.
TextIndices SlotOf(const TextPosition& at) {
  TextIndices indices = at.GetIndices();
  indices.symbol = 0;
  return indices;
}

// What the parts from `from` up to the part of `to` have in common (the part of `to` only when
// `to` is inside it), stopping once everything is at keep.
FontAttributes CommonAttributes(const TextPosition& from, const TextPosition& to, FontAttributes result) {
  TextPosition end = to;
  if (!end.IsPartStart()) end.NextPart();
  const TextIndices last = SlotOf(end);
  for (TextPosition at = from; !at.IsEnd() && SlotOf(at) < last;) {
    result.Intersect(AttributesAt(at));
    if (result.IsAllKeep()) break;
    at.NextPart();
  }
  return result;
}

// The attributes at the position, or at the slot before it when it stands at a part start.
FontAttributes AttributesBefore(const TextPosition& at) {
  if (!at.IsPartStart()) return AttributesAt(at);
  TextPosition before = at;
  before.PrevPart();
  return AttributesAt(before);
}

}  // namespace

FontAttributes CCaret::GetTextProperties() const {
  if (!HasPosition() || !HasSelection()) return typing_;
  const TextPosition& first = GetAnchor();
  const TextPosition& second = GetPosition();
  if (first == second || first.EqualsIgnoringChar(second)) return AttributesAt(first);
  if (reverse_) {
    // Searching backwards the anchor stands after the position: the common attributes of the
    // parts between them, as for a forward selection.
    if (second < first) return CommonAttributes(second, first, AttributesAt(second));
    return AttributesBefore(second);
  }
  if (first < second) return CommonAttributes(first, second, AttributesAt(first));
  return AttributesBefore(second);
}

FontAttributes CCaret::GetRangesTextProperties(const std::vector<Range>& ranges) const {
  if (ranges.empty()) return FontAttributes();
  FontAttributes result = AttributesAt(std::min(ranges.front().first, ranges.front().second));
  for (const auto& [a, b] : ranges) {
    const TextPosition& start = std::min(a, b);
    const TextPosition& end = std::max(a, b);
    // A range inside one word part counts too: its part's attributes.
    if (start.EqualsIgnoringChar(end)) {
      result.Intersect(AttributesAt(start));
    } else {
      result = CommonAttributes(start, end, result);
    }
    if (result.IsAllKeep()) return result;
  }
  return result;
}

bool CCaret::IsStyleAvailable(const FontAttributes& attributes, const TextPosition& at) {
  FontAttributes::CheckStyle(attributes.style);
  if (!attributes.HasStyle() || attributes.HasFamily()) return true;
  const FontFamily family = AttributesAt(at).family;
  FontFamilyStyles styles;
  if (!GetFontLookup().FindFontFamily({family.name, family.programKind}, styles)) return false;
  return styles.styles[static_cast<std::size_t>(attributes.style)] != nullptr;
}

void CCaret::GetFontStyles(const FontFamily& family, bool& regular, bool& bold, bool& italic, bool& boldItalic) {
  FontFamilyStyles styles;
  if (!GetFontLookup().FindFontFamily({family.name, family.programKind}, styles)) return;
  bool* flags[] = {&regular, &bold, &italic, &boldItalic};
  for (std::size_t i = 0; i < 4; ++i)
    if (styles.styles[i]) *flags[i] = true;
}

void CCaret::ApplyFillColor(const FontAttributes& attributes, GraphicsStateParams& params) {
  if (attributes.HasColor()) {
    const auto [b, g, r, alpha] = attributes.color;
    params.fillColor = Color::CreateRGB(r / 255.0f, g / 255.0f, b / 255.0f);
  } else {
    params.fillColor = Color::CreateGray(0);
  }
}

void CCaret::SplitPartAt(TextPosition& at, MultipleAction& edit) {
  const TextIndices indices = at.GetIndices();
  TextIndices next = indices;
  ++next.part;
  next.symbol = 0;
  const TextPosition created(at.GetContainer(), next);
  auto split = std::make_unique<MultipleAction>();
  RunAtPosition(at, [&](Page& page) { split->Add(std::make_unique<WordPartAction>(created, PartAt(page, at))); });
  split->Add(std::make_unique<MoveSymbolsAction>(at, created, indices.symbol));
  split->Apply(&document_);
  edit.Add(std::move(split));
  at = created;
}

std::unique_ptr<MultipleAction> CCaret::EditRange(
    const PageContainer& container, TextPosition start, TextPosition end,
    const std::function<std::unique_ptr<RollableAction>(const TextPosition&)>& step) {
  if (start.GetContainer() != &container || end.GetContainer() != &container)
    throw std::invalid_argument("caret: a range of another page set");
  const bool swapped = GetAnchor() > GetPosition();
  if (swapped) std::swap(start, end);
  Anchor() = start;
  Position() = end;
  auto edit = std::make_unique<MultipleAction>();
  if (!start.IsPartStart()) {
    // Where the split at the start puts the end.
    TextIndices moved = end.GetIndices();
    if (start.EqualsIgnoringChar(end)) {
      ++moved.part;
      moved.symbol -= start.GetSymbolIndex();
      end.SetIndices(moved);
    } else if (start.SameWord(end)) {
      ++moved.part;
      end.SetIndices(moved);
    }
    SplitPartAt(start, *edit);
    Anchor() = start;
    Position() = end;
  }
  if (!end.IsPartStart()) {
    SplitPartAt(end, *edit);
    Position() = end;
  }
  if (swapped) std::swap(Anchor(), Position());
  // The paragraph's separator goes with a range that ends on it.
  if (end.IsParagraphEnd()) end.NextSymbol();

  // One group per block: its layout recorded first (so that undo puts every phrase back where it
  // stood), its steps applied when the walk leaves the block, then the block laid out.
  std::unique_ptr<MultipleAction> group;
  std::vector<std::unique_ptr<RollableAction>> steps;
  TextPosition groupAt;
  const auto close = [&] {
    if (!group) return;
    for (auto& s : steps) {
      s->Apply(&document_);
      group->Add(std::move(s));
    }
    steps.clear();
    auto update = std::make_unique<UpdateTextBlockActionInv>(1, groupAt);
    update->Apply(&document_);
    group->Add(std::move(update));
    edit->Add(std::move(group));
  };
  const TextIndices last = SlotOf(end);
  for (TextPosition at = start; !at.IsEnd() && SlotOf(at) < last; at.NextPart()) {
    if (!group || !at.SameBlock(groupAt)) {
      close();
      TextIndices blockStart = at.GetIndices();
      blockStart.paragraph = blockStart.word = blockStart.part = blockStart.symbol = 0;
      groupAt = TextPosition(&container, blockStart);
      group = std::make_unique<MultipleAction>();
      auto record = std::make_unique<UpdateTextBlockAction>(1, groupAt);
      record->Apply(&document_);
      group->Add(std::move(record));
    }
    if (auto made = step(at)) steps.push_back(std::move(made));
  }
  close();
  return edit;
}

std::unique_ptr<MultipleAction> CCaret::ApplyFontToRange(const FontAttributes& attributes,
                                                         const PageContainer& container, TextPosition start,
                                                         TextPosition end) {
  return EditRange(container, start, end, [&](const TextPosition& at) -> std::unique_ptr<RollableAction> {
    if (!IsStyleAvailable(attributes, at)) return nullptr;
    return std::make_unique<ChangeFontAction>(at, attributes);
  });
}

std::unique_ptr<MultipleAction> CCaret::StepFontSizeInRange(const PageContainer& container, bool increase,
                                                            TextPosition start, TextPosition end) {
  return EditRange(container, start, end, [&](const TextPosition& at) -> std::unique_ptr<RollableAction> {
    float size = 0;
    ReadPhrase(at, [&](const CPhrase& phrase) { size = phrase.GetEffectiveFontSize(); });
    if (!increase && size <= 1.0f) return nullptr;
    return std::make_unique<IncreaseFontSizeAction>(at, increase);
  });
}

void CCaret::StepSelectionFontSize(bool increase) {
  const PageContainer* container = GetBoundContainer();
  if (!container || !HasSelection() || IsInPlacedText()) return;
  const CaretState before = CaretState::Of(*this);
  auto hide = std::make_unique<CaretSelectionAction>(*this, 0);
  hide->Apply(&document_);
  auto edit = StepFontSizeInRange(*container, increase, GetAnchor(), GetPosition());
  auto place = std::make_unique<CaretPositionAction>(*this, before, CaretState::Of(*this));
  place->Apply(&document_);
  auto show = std::make_unique<CaretSelectionAction>(*this, 1);
  show->Apply(&document_);
  auto all = std::make_unique<MultipleAction>();
  all->SetPage(GetPosition().ClampedPage());
  all->Add(std::move(hide));
  all->Add(std::move(edit));
  all->Add(std::move(place));
  all->Add(std::move(show));
  document_.GetActionHistory().Push(std::move(all));
}

void CCaret::StepFontSizeInRanges(const std::vector<Range>& ranges, const PageContainer& container, bool increase) {
  if (ranges.empty()) return;
  auto all = std::make_unique<MultipleAction>();
  all->SetPage(ranges.back().second.ClampedPage());
  for (const auto& [first, second] : ranges) all->Add(StepFontSizeInRange(container, increase, first, second));
  document_.GetActionHistory().Push(std::move(all));
}

}  // namespace Core
