// The caret's typing entry points: one character, a string, Backspace and Delete, and the choice
// of word part and font for a new character.

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase.h"
#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/document/history/fifo_multiple_action.h"
#include "core/document/history/multiple_action.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/text_state.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/fonts/standard14/standard_fonts.h"
#include "core/fonts/system/system_font_table.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "core/text/actions/caret_position_action.h"
#include "core/text/actions/caret_selection_action.h"
#include "core/text/actions/symbol_action.h"
#include "core/text/actions/text_target.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/actions/word_part_action.h"
#include "core/text/applied_steps.h"
#include "core/text/caret.h"
#include "core/text/caret_edit_close.h"
#include "core/text/locked_read.h"
#include "core/textmodel/phrase_font_attributes.h"
#include "core/textmodel/text_block.h"
#include "core/textmodel/trailing_symbol.h"
#include "core/textmodel/word.h"
#include "core/textmodel/word_part.h"

namespace Core {

namespace {

constexpr char32_t kCarriageReturn = 13;
constexpr char32_t kLineFeed = 10;
constexpr char32_t kTab = 9;
constexpr char32_t kSpace = 32;

// The font's own encoding has the character (simple fonts answer for their whole code space, so
// the encoding itself is asked too).
bool Encodes(const FontResource& font, char32_t c) { return font.CanEncode(c) && font.CanEncodeUnicode(c); }

// A subset holds only the glyphs its text used: it is never trusted with a new character.
bool CanShow(const std::shared_ptr<FontResource>& font, char32_t c) {
  return font && !font->IsSubset() && font->CanEncode(c);
}

TextPosition With(const TextPosition& at, const TextIndices& indices) {
  return TextPosition(at.GetContainer(), indices);
}

// The states of a new word part: the phrase's, with the font (registered on the page) and the size
// of the typing attributes where they have them, and their colour.
struct PartStates {
  TextObject* textObject = nullptr;
  std::int32_t phraseIndex = -1;
  float rise = 0;
  std::unique_ptr<TextState> textState;
  GraphicsStateParams params;
  // Where the part's face is not the phrase's: the metrics the phrase's font lays the line out with.
  std::optional<StandInMetrics> standIn;
};

// A face that enters a line in place of the text's font keeps the line's baseline and pitch: the
// part measures as its model, whose own stand-in metrics it takes over.
std::optional<StandInMetrics> StandInFor(const CPhrase& model, const std::optional<StandInMetrics>& modelStandIn) {
  if (modelStandIn) return modelStandIn;
  const float size = model.GetTextState().font.GetSize();
  if (size == 0 || !std::isfinite(size)) return std::nullopt;
  return StandInMetrics{model.GetAscent() / size, model.GetDescent() / size};
}

PartStates StatesFrom(Page& page, const CPhrase& phrase, const std::shared_ptr<FontResource>& font,
                      const FontAttributes& typing, const std::optional<StandInMetrics>& modelStandIn = std::nullopt) {
  PartStates states;
  states.textObject = phrase.GetTextObject();
  states.textState = std::make_unique<TextState>(phrase.GetTextState());
  if (font && font != phrase.GetTextState().font.GetFont()) states.standIn = StandInFor(phrase, modelStandIn);
  if (font) {
    states.textState->font.SetFont(font);
    states.textState->font.SetName(page.GetRepository().AddResource(font));
  }
  if (typing.HasSize()) states.textState->font.SetSize(phrase.PageToTextSize(typing.size));
  states.params = phrase.GetParams();
  CCaret::ApplyFillColor(typing, states.params);
  return states;
}

std::int32_t PartSymbolCount(const TextPosition& at) {
  std::size_t count = 0;
  RunAtPosition(at, [&](Page& page) { count = PartAt(page, at).GetSymbolCount(); });
  return static_cast<std::int32_t>(count);
}

[[noreturn]] void RaiseAbsentFont() {
  KELO_CORE_THROW(AbsentProperSystemFontException, GuiError::NoProperSystemFont, "Core::CCaret::InsertSymbol", "");
}

// An installed face that has the character, fontconfig's choice near the family (its name as
// fontconfig knows it: no subset tag, no style after a hyphen), as a font of the document; null
// when no face has it.
std::shared_ptr<FontResource> AnyFaceFor(FontLookup& lookup, std::string family, char32_t character) {
  if (family.size() > 7 && family[6] == '+') family.erase(0, 7);
  if (const std::size_t hyphen = family.find('-'); hyphen != std::string::npos && hyphen > 0) family.resize(hyphen);
  const std::optional<Platform::FontSource::Face> face = InstalledFonts().FindFaceCovering(character, family);
  if (!face) return nullptr;
  std::shared_ptr<FontResource> font = lookup.CreateFontFromFile(face->file.string(), face->index);
  if (!font || !font->CanEncode(character) || !font->CanEncodeUnicode(character)) return nullptr;
  return font;
}

}  // namespace

bool CCaret::FindFontForSymbol(const std::shared_ptr<FontResource>& font, const FontAttributes& attributes,
                               char32_t character, std::shared_ptr<FontResource>& found) {
  if (!font || font->IsType3()) return false;
  const FontFamily family = font->GetFamily();
  std::set<std::string> names = font->GetFontNames();
  if (names.empty() && !family.name.empty()) names.insert(family.name);
  // A PostScript name carries its style after a hyphen ("Times-Roman"): its family is the part
  // before. A standard font's family is also known by the name of its TrueType counterpart
  // ("Times New Roman"), the name the installed faces and their metric aliases answer to.
  for (const std::string& name : std::set<std::string>(names)) {
    const std::size_t hyphen = name.find('-');
    if (hyphen != std::string::npos && hyphen > 0) names.insert(name.substr(0, hyphen));
    const int standard = StandardFonts::AliasIndexOf(name);
    if (standard < 4) {
      names.insert("Times New Roman");
    } else if (standard < 8) {
      names.insert("Arial");
    } else if (standard < 12) {
      names.insert("Courier New");
    }
  }
  if (names.empty() && !anyFaceFallback_) return false;
  std::shared_ptr<FontResource> face;
  if (!names.empty())
    face = GetFontLookup().FindSystemFontForCharacter(names, family.programKind, font->GetStyle(), character);
  if (!face && anyFaceFallback_) face = AnyFaceFor(GetFontLookup(), family.name, character);
  if (!face) return false;
  found = face;
  typing_ = attributes;
  typing_.family = face->GetFamily();
  typing_.style = face->GetStyle();
  return true;
}

void CCaret::InsertFormattedPart(TextIndices& insertion, TextPosition at, const FontAttributes& attributes,
                                 MultipleAction& edit) {
  AppliedSteps steps(document_);
  const std::int32_t count = PartSymbolCount(at);
  if (insertion.symbol == count) {
    TextIndices next = at.GetIndices();
    ++next.part;
    next.symbol = 0;
    at = With(at, next);
  } else if (!at.IsPartStart()) {
    auto split = std::make_unique<MultipleAction>();
    SplitPartAt(at, *split);
    steps.Add(std::move(split));
  }
  insertion = at.GetIndices();
  std::shared_ptr<FontResource> font;
  if (attributes.HasFamily() && attributes.HasStyle())
    font = GetFontLookup().GetFont({attributes.family.name, attributes.family.programKind}, attributes.style);
  // The new part's phrase goes right after the phrase of the part before it, or before the part
  // it is put in front of.
  TextPosition model = at;
  bool after = at.GetPartIndex() > 0;
  if (after) {
    TextIndices previous = at.GetIndices();
    --previous.part;
    model = With(at, previous);
  }
  std::unique_ptr<RollableAction> step;
  RunAtPosition(model, [&](Page& page) {
    const WordPart& part = PartAt(page, model);
    PartStates states = StatesFrom(page, *part.GetPhrase(), font, attributes, part.GetStandInMetrics());
    step = std::make_unique<WordPartAction>(at, states.textObject, part.GetPhraseIndex() + (after ? 1 : 0),
                                            *states.textState, states.params, part.GetRise(), states.standIn);
  });
  steps.Apply(std::move(step));
  edit.Add(steps.Release());
}

std::unique_ptr<MultipleAction> CCaret::InsertSymbol(char32_t character) {
  const FontAttributes typing = typing_;
  try {
    const TextPosition p = GetPosition();
    std::shared_ptr<FontResource> pending;
    if (typing.HasFamily() && typing.HasStyle())
      pending = GetFontLookup().GetFont({typing.family.name, typing.family.programKind}, typing.style);
    AppliedSteps steps(document_);
    bool newPart = false;
    bool fontChosen = false;
    bool chooserCalled = false;
    std::shared_ptr<FontResource> chosen;
    TextIndices insertion = p.GetIndices();

    std::size_t parts = 0;
    RunAtPosition(p, [&](Page& page) { parts = WordAt(page, p).GetPartCount(); });
    // A new part formatted like a separator: at the start of an empty paragraph (or a word of its
    // separator alone), and at a word start, after the space before it.
    TextPosition separator;
    if (p.IsParagraphStart() && parts == 0) {
      separator = p;
    } else if (p.IsWordStart() && !p.IsParagraphStart()) {
      separator = p.Retreated(1);
    } else if (!p.IsParagraphStart() && (p.IsAtWordGap() || p.IsPartStart())) {
      // The end of the part before the caret.
      insertion = p.Retreated(1).GetIndices();
      ++insertion.symbol;
    }
    if (separator.IsSet()) {
      std::shared_ptr<FontResource> font;
      FontAttributes attributes;
      RunAtPosition(separator, [&](Page& page) {
        const CPhrase* phrase = WordAt(page, separator).GetTrailingSymbol().GetPhrase();
        if (!phrase) throw std::out_of_range("caret: a separator without a phrase");
        font = phrase->GetTextState().font.GetFont();
        attributes = GetPhraseFontAttributes(*phrase);
      });
      if (!CanShow(font, character)) {
        chooserCalled = true;
        fontChosen = FindFontForSymbol(font, attributes, character, chosen);
      }
      const std::shared_ptr<FontResource>& partFont = fontChosen ? chosen : pending;
      std::unique_ptr<RollableAction> step;
      RunAtPosition(separator, [&](Page& page) {
        const TrailingSymbol& trailing = WordAt(page, separator).GetTrailingSymbol();
        PartStates states = StatesFrom(page, *trailing.GetPhrase(), partFont, typing);
        step = std::make_unique<WordPartAction>(With(p, insertion), states.textObject, trailing.GetInsertIndex(),
                                                *states.textState, states.params, trailing.GetRise(), states.standIn);
      });
      steps.Apply(std::move(step));
      newPart = true;
    }

    const TextPosition at = With(p, insertion);
    FontAttributes partAttributes;
    std::shared_ptr<FontResource> partFont;
    RunAtPosition(at, [&](Page& page) {
      const CPhrase* phrase = PartAt(page, at).GetPhrase();
      partAttributes = GetPhraseFontAttributes(*phrase);
      partFont = phrase->GetTextState().font.GetFont();
    });
    if (!newPart && !fontChosen) {
      // Without a family and style to type in, the text's own font is the one to keep to.
      const std::shared_ptr<FontResource>& wanted = pending ? pending : partFont;
      if (!CanShow(wanted, character)) {
        chooserCalled = true;
        fontChosen = FindFontForSymbol(wanted, pending ? typing : partAttributes, character, chosen);
      }
      if (pending && partFont != pending) fontChosen = true;
      const FontAttributes& t = typing_;
      const bool differ = fontChosen || (t.HasFamily() && t.family != partAttributes.family) ||
                          (t.HasStyle() && t.style != partAttributes.style) ||
                          (t.HasSize() && t.size != partAttributes.size) ||
                          (t.HasColor() && t.color != partAttributes.color);
      if (differ) {
        auto formatted = std::make_unique<MultipleAction>();
        InsertFormattedPart(insertion, at, t, *formatted);
        steps.Add(std::move(formatted));
        partFont = t.HasFamily() && t.HasStyle()
                       ? GetFontLookup().GetFont({t.family.name, t.family.programKind}, t.style)
                       : partFont;
      }
    }
    if (!partFont && newPart) {
      const TextPosition made = With(p, insertion);
      RunAtPosition(made,
                    [&](Page& page) { partFont = PartAt(page, made).GetPhrase()->GetTextState().font.GetFont(); });
    }
    if ((chooserCalled && !fontChosen) || (partFont && !Encodes(*partFont, character))) RaiseAbsentFont();

    steps.Apply(std::make_unique<SymbolAction>(With(p, insertion), character));
    Position() = With(p, insertion);
    Position().NextSymbol();
    Anchor() = GetPosition();
    return steps.Release();
  } catch (...) {
    typing_ = typing;
    throw;
  }
}

void CCaret::RestoreAfterFailedEdit(const CaretState& found, const FontAttributes& typing,
                                    CaretSelectionAction* hidden) {
  typing_ = typing;
  SetBoundContainer(found.container);
  Anchor() = found.anchor;
  Position() = found.position;
  if (!hidden) return;
  try {
    hidden->Revert(&document_);
  } catch (...) {
    // The edit's own failure is the one reported.
    LogCaught("core/text", "the caret's hidden selection was not put back after a failed edit");
  }
}

bool CCaret::IsInPlacedText() const {
  bool placed = false;
  for (const TextPosition* at : {&GetPosition(), &GetAnchor()}) {
    if (!at->IsSet()) continue;
    ReadUnderLock(*at, [&] {
      const TextBlock* block = at->GetTextBlock();
      placed = placed || (block && block->IsPlacedCopy());
    });
  }
  return placed;
}

void CCaret::TypeCharacter(char32_t character) {
  if (IsFindAllRunning() || !HasPosition() || IsInPlacedText()) return;
  ResetSearchState();
  std::lock_guard lock(quickFindLock_);
  const FontAttributes typing = typing_;
  const CaretState before = CaretState::Of(*this);
  const auto [from, to] = GetSelectionRange();
  std::unique_ptr<MultipleAction> record, deletion, insertion;
  std::unique_ptr<CaretSelectionAction> hide;
  std::unique_ptr<UpdateTextBlockAction> update;
  CaretEditClose close;
  auto fifo = std::make_unique<FIFOMultipleAction>();
  bool hidden = false;
  bool updated = false;
  try {
    hide = std::make_unique<CaretSelectionAction>(*this, 0);
    hide->Apply(&document_);
    hidden = true;
    AppliedFrame frame(document_);
    record = RecordBlocks(document_, from, to);
    frame.Applied(record.get());
    if (HasSelection()) {
      deletion = DeleteSelectionSymbols();
      frame.Applied(deletion.get());
    }
    if (character == kCarriageReturn || character == kSpace) {
      insertion = InsertBreak(character == kCarriageReturn);
    } else {
      insertion = InsertSymbol(character);
    }
    frame.Applied(insertion.get());
    update = std::make_unique<UpdateTextBlockAction>(0, GetPosition());
    if (character != kCarriageReturn) {
      if (deletion) {
        frame.Apply(update.get());
        updated = true;
      }
      WidenBlockToLine(*fifo);
      frame.Applied(fifo.get());
    }
    close = CloseCaretEdit(*this, frame, before, true);
  } catch (...) {
    // The text is back (the frame reverted it); then the caret, then its highlight.
    RestoreAfterFailedEdit(before, typing, hidden ? hide.get() : nullptr);
    throw;
  }
  auto edit = std::make_unique<MultipleAction>();
  edit->Add(std::move(hide));
  if (deletion && (updated || character == kCarriageReturn)) edit->Add(std::move(update));
  edit->Add(std::move(close.place));
  edit->Add(std::move(deletion));
  edit->Add(std::move(insertion));
  edit->Add(std::move(close.show));
  fifo->Add(std::move(edit));
  fifo->Add(std::move(close.update));
  PushRecorded(std::move(record), std::move(fifo));
}

std::unique_ptr<RollableAction> CCaret::MakeInsertTextAction(const std::wstring& text) {
  if (IsFindAllRunning() || !HasPosition() || IsInPlacedText()) return nullptr;
  ResetSearchState();
  std::lock_guard lock(quickFindLock_);
  const FontAttributes typing = typing_;
  const CaretState before = CaretState::Of(*this);
  const auto [from, to] = GetSelectionRange();
  std::unique_ptr<MultipleAction> record, deletion;
  auto inserted = std::make_unique<MultipleAction>();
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
    if (HasSelection()) {
      deletion = DeleteSelectionSymbols();
      frame.Applied(deletion.get());
    }
    frame.Applied(inserted.get());
    // wchar_t holds whole code points here: each is one character.
    for (const wchar_t unit : text) {
      const auto c = static_cast<char32_t>(unit);
      if (c == kLineFeed) continue;
      if (c == kTab || c == kSpace) {
        inserted->Add(InsertBreak(false));
      } else if (c == kCarriageReturn) {
        inserted->Add(InsertBreak(true));
      } else {
        inserted->Add(InsertSymbol(c));
      }
    }
    close = CloseCaretEdit(*this, frame, before, true);
  } catch (...) {
    RestoreAfterFailedEdit(before, typing, hidden ? hide.get() : nullptr);
    throw;
  }
  auto edit = std::make_unique<MultipleAction>();
  edit->Add(std::move(hide));
  edit->Add(std::move(close.place));
  edit->Add(std::move(deletion));
  edit->Add(std::move(inserted));
  edit->Add(std::move(close.show));
  auto fifo = std::make_unique<FIFOMultipleAction>();
  fifo->Add(std::move(edit));
  fifo->Add(std::move(close.update));
  const int page = GetPosition().ClampedPage();
  fifo->SetPage(page);
  auto all = std::make_unique<MultipleAction>();
  all->Add(std::move(record));
  all->Add(std::move(fifo));
  all->SetPage(page);
  return all;
}

void CCaret::InsertText(const std::wstring& text) {
  if (auto action = MakeInsertTextAction(text)) document_.GetActionHistory().Push(std::move(action));
}

void CCaret::DeleteBackward() {
  if (IsFindAllRunning() || !HasPosition() || IsInPlacedText()) return;
  ResetSearchState();
  std::lock_guard lock(quickFindLock_);
  if (HasSelection()) {
    DeleteSelection();
  } else if (!GetPosition().IsPageStart()) {
    // Never into the text of the page before.
    DeleteOneSymbol(true);
  }
}

void CCaret::DeleteForward() {
  if (IsFindAllRunning() || !HasPosition() || IsInPlacedText()) return;
  ResetSearchState();
  std::lock_guard lock(quickFindLock_);
  const TextPosition& at = GetPosition();
  if (HasSelection()) {
    DeleteSelection();
  } else if (!at.IsPageEnd() || at.IsPageStart()) {
    DeleteOneSymbol(false);
  }
}

}  // namespace Core
