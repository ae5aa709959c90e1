#include "core/text/caret.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/content/text/phrase.h"
#include "core/document/document/document.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/fonts/system/font_names.h"
#include "core/fonts/system/system_font_table.h"
#include "core/page/page/page.h"
#include "core/text/locked_read.h"
#include "core/textmodel/phrase_font_attributes.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"

namespace Core {

namespace {

std::atomic<std::uint64_t> nextSerial{1};

// This thread's bindings, by caret serial. Dropped with the thread, so a thread that ends
// without Detach leaves nothing behind for the next one.
struct Binding {
  std::uint64_t caret;
  const PageContainer* container;
};
thread_local std::vector<Binding> bindings;

std::vector<Binding>::iterator FindBinding(std::uint64_t caret) {
  return std::find_if(bindings.begin(), bindings.end(), [caret](const Binding& b) { return b.caret == caret; });
}

// Shows or hides one symbol (renderers read the flags under the same lock).
void SetShown(const TextPosition& at, bool shown) {
  ReadUnderLock(at, [&] {
    const Symbol* symbol = at.GetSymbol();
    if (symbol && symbol->phrase)
      symbol->phrase->GetChars().SetSelected(static_cast<std::size_t>(symbol->index), shown);
  });
}

}  // namespace

CCaret::CCaret(Document& document) : document_(document), pages_(document), serial_(nextSerial++) {
  searchCursor_ = pages_.End();
  searchOrigin_ = pages_.End();
  ResetTypingAttributes();
}

// The find-all thread works on this caret: it ends before anything else goes.
CCaret::~CCaret() { Stop(); }

FontLookup& CCaret::GetFontLookup() {
  std::lock_guard lock(fontLookupLock_);
  std::shared_ptr<Repository> repository = document_.GetRepository();
  if (!fontLookup_ || repository != fontRepository_) {
    if (!repository) throw std::logic_error("caret: the document has no resources to look fonts up in");
    const SystemFontTable& installed = systemFonts_ ? *systemFonts_ : InstalledFonts();
    fontLookup_ = std::make_unique<FontLookup>(*repository, &installed.GetFonts());
    fontLookup_->SetMetricAliases(
        [&installed](const std::string& family) { return installed.GetMetricAliases(family); });
    fontRepository_ = std::move(repository);
  }
  return *fontLookup_;
}

void CCaret::SetSystemFonts(const SystemFontTable* fonts) {
  std::lock_guard lock(fontLookupLock_);
  systemFonts_ = fonts;
  fontLookup_.reset();
}

std::function<std::unique_ptr<IDocumentCaret>(Document&)> CCaret::Factory() {
  return [](Document& document) { return std::unique_ptr<IDocumentCaret>(std::make_unique<CCaret>(document)); };
}

bool CCaret::BindPageContainer() {
  if (FindBinding(serial_) != bindings.end()) return false;
  bindings.push_back({serial_, &pages_});
  return true;
}

const PageContainer* CCaret::GetBoundContainer() const {
  const auto found = FindBinding(serial_);
  return found == bindings.end() ? nullptr : found->container;
}

void CCaret::SetBoundContainer(const PageContainer* container) {
  const auto found = FindBinding(serial_);
  if (!container) {
    if (found != bindings.end()) bindings.erase(found);
  } else if (found != bindings.end()) {
    found->container = container;
  } else {
    bindings.push_back({serial_, container});
  }
}

bool CCaret::IsUsableWith(const PageContainer& container) const {
  const PageContainer* bound = GetBoundContainer();
  return !bound || bound == &container;
}

bool CCaret::HasText() {
  BindPageContainer();
  return pages_.Begin() != pages_.End();
}

void CCaret::Detach() {
  SetSelectionHighlight(false);
  const auto found = FindBinding(serial_);
  if (found != bindings.end()) bindings.erase(found);
}

void CCaret::ResetTypingAttributes(std::int32_t interfaceLanguage) {
  typing_ = FontAttributes();
  // Only the Japanese interface needs the installed fonts looked at.
  typing_.family.name = interfaceLanguage == kJapaneseLanguage ? DefaultFontFamily(InstalledFonts(), interfaceLanguage)
                                                               : std::string("Times New Roman");
  typing_.family.programKind = 1;
  typing_.style = 0;
  typing_.size = 14.0f;
  typing_.SetColor(0xFF000000u);
}

bool CCaret::HasSelection() const { return GetBoundContainer() && GetAnchor() != GetPosition(); }

bool CCaret::HasPosition() const {
  if (!GetBoundContainer()) return false;
  if (reverse_) return reversePosition_ != pages_.Begin();
  return position_.IsSet() && position_ != pages_.End();
}

std::pair<TextPosition, TextPosition> CCaret::GetSelectionRange() const {
  const TextPosition& a = GetAnchor();
  const TextPosition& b = GetPosition();
  return b < a ? std::make_pair(b, a) : std::make_pair(a, b);
}

bool CCaret::IsSelectionOnOnePage() const {
  if (!GetBoundContainer()) return false;
  const auto [start, end] = GetSelectionRange();
  return end.Retreated(1).SamePage(start);
}

bool CCaret::IsAtBlockEndWithoutSelection() const {
  if (!GetBoundContainer()) return false;
  const TextPosition& at = GetPosition();
  return GetAnchor() == at && at.IsAtWordGap() && at.IsBlockEnd();
}

bool CCaret::IsPointSelected(int page, const Math::Point& point) const {
  if (!GetBoundContainer()) return false;
  const TextPosition at = pages_.HitTest(page, point);
  bool selected = false;
  ReadUnderLock(at, [&] {
    const Symbol* symbol = at.GetSymbol();
    selected = symbol && symbol->GetFlag() != 0;
  });
  return selected;
}

bool CCaret::GetCaretLine(Math::Point& top, Math::Point& bottom) const {
  if (!GetBoundContainer()) return false;
  const TextPosition& at = GetPosition();
  bool found = false;
  ReadUnderLock(at, [&] {
    const Symbol* symbol = at.GetSymbol();
    const TextBlock* block = at.GetTextBlock();
    if (!symbol || !block) return;
    const Math::Rectangle box = symbol->GetRect();
    top = block->ToPage(box.GetTopLeft());
    bottom = block->ToPage(box.GetBottomLeft());
    found = true;
  });
  return found;
}

CPhrase* CCaret::GetAnchorPhrase() const { return GetAnchor().GetPhrase(); }

void CCaret::LoadTypingAttributes(const TextPosition& at) {
  ReadUnderLock(at, [&] {
    if (const CPhrase* phrase = at.GetPhrase()) typing_ = GetPhraseFontAttributes(*phrase);
  });
}

void CCaret::SetAnchor(const TextPosition& anchor) {
  anchor_ = anchor;
  // Text typed at a word's start, in its separator or at a part's start continues the text before.
  const bool before =
      !anchor.IsParagraphStart() && (anchor.IsWordStart() || anchor.IsPartStart() || anchor.IsAtWordGap());
  LoadTypingAttributes(before ? anchor.Retreated(1) : anchor);
}

void CCaret::SetReverseAnchor(const TextPosition& anchor) {
  reverseAnchor_ = anchor;
  const bool after = !anchor.IsParagraphEnd() && (anchor.IsAtWordGap() || anchor.IsPartEnd());
  LoadTypingAttributes(after ? anchor.Advanced(1) : anchor);
}

void CCaret::SetPosition(const TextPosition& position) { Position() = position; }

void CCaret::ForEachSymbol(const TextPosition& from, const TextPosition& to,
                           const std::function<void(const TextPosition&)>& function) const {
  if (!from.IsSet()) return;
  // Ends past the model are taken at the symbol they come to, so that the walk meets its end.
  const TextPosition end = to.IsSet() ? to.Normalized() : from.GetContainer()->End();
  for (TextPosition at = from.Normalized(); at < end; at.NextSymbol()) function(at);
}

void CCaret::SetSelectionHighlight(bool shown) {
  if (!GetBoundContainer()) return;
  const auto [start, end] = GetSelectionRange();
  if (!start.IsSet() || !end.IsSet()) return;
  ForEachSymbol(start, end, [shown](const TextPosition& at) { SetShown(at, shown); });
}

void CCaret::PlaceAnchor(const TextPosition& anchor) {
  if (reverse_) {
    SetReverseAnchor(anchor);
  } else {
    SetAnchor(anchor);
  }
}

void CCaret::CollapseSelection() {
  SetSelectionHighlight(false);
  PlaceAnchor(GetPosition());
}

void CCaret::SetSearchPlaces(const TextPosition& at) {
  if (reverse_) {
    reverseSearchCursor_ = reverseSearchOrigin_ = at;
  } else {
    searchCursor_ = searchOrigin_ = at;
  }
}

void CCaret::SelectPages(int firstPage, int lastPage) {
  std::lock_guard lock(quickFindLock_);
  SetSelectionHighlight(false);
  const auto found = FindBinding(serial_);
  if (found != bindings.end()) bindings.erase(found);
  BindPageContainer();
  Anchor() = pages_.PageBegin(firstPage).Normalized();
  // The last page with text in the range ends the selection; with none, nothing is selected.
  const int last = pages_.PrevPageWithText(std::min(lastPage, pages_.GetPageCount() - 1) + 1);
  Position() = last >= firstPage ? pages_.PageEnd(last) : Anchor();
  SetSearchPlaces(Position());
  ShowSelection();
}

const PageContainer& CCaret::GetLayoutContainer(Page& layoutPage) {
  std::lock_guard lock(layoutsLock_);
  std::unique_ptr<PageContainer>& layout = layouts_[&layoutPage];
  if (!layout) layout = std::make_unique<PageContainer>(document_, layoutPage);
  return *layout;
}

void CCaret::SelectAll() {
  std::lock_guard lock(quickFindLock_);
  SetSelectionHighlight(false);
  if (Position() < Anchor()) std::swap(Anchor(), Position());
  PlaceAnchor(Anchor().Truncated());
  Position() = Position().BlockEnd();
  SetSearchPlaces(Position());
  ShowSelection();
}

void CCaret::SelectWord() {
  std::lock_guard lock(quickFindLock_);
  SetSelectionHighlight(false);
  const TextPosition at = Position();
  TextPosition start = Anchor();
  if (!at.IsWordStart()) {
    start = at.WordStart();
    if (start.IsEnd()) start = at;
  }
  PlaceAnchor(start);
  // The separator is the exclusive end: the word's characters without it.
  Position() = at.NextWordStart().Retreated(1);
  SetSearchPlaces(Position());
  ShowSelection();
}

void CCaret::SelectWordAcrossLines() {
  std::lock_guard lock(quickFindLock_);
  SetSelectionHighlight(false);
  const TextPosition at = Position();
  TextPosition start = Anchor();
  if (!at.IsWordStart()) {
    start = at.WordStart();
    // A word that begins a wrapped line joins the last word of the line above.
    while (!start.IsBlockStart() && !start.IsParagraphStart() && start == start.LineStart()) start = start.WordStart();
    if (start.IsPageEnd()) start = at;
  }
  PlaceAnchor(start);
  TextPosition end = at.NextWordStart().Retreated(1);
  // A word that ends a wrapped line joins the first word of the next line.
  while (!end.IsBlockEnd() && !end.IsParagraphEnd() && end == end.LineEnd()) {
    const TextPosition next = end.NextWordStart().NextWordStart().Retreated(1);
    if (next == end) break;
    end = next;
  }
  Position() = end;
  SetSearchPlaces(end);
  ShowSelection();
}

void CCaret::BeginSearch(bool justBound, bool continuing) {
  const bool reset = (!Position().IsSet() || justBound) && !continuing;
  if (reverse_) {
    if (reset) reversePosition_ = pages_.PageEnd(currentPage_);
    reverseAnchor_ = reverseSearchCursor_ = reverseSearchOrigin_ = reversePosition_;
  } else {
    if (reset) position_ = pages_.PageBegin(currentPage_);
    searchCursor_ = anchor_ = searchOrigin_ = position_;
  }
}

void CCaret::RestoreFromReverse() {
  anchor_ = reverseAnchor_;
  searchCursor_ = reverseSearchCursor_;
  position_ = reversePosition_;
  searchOrigin_ = reverseSearchOrigin_;
}

}  // namespace Core
