#include "main/tools/selection/text_selection_drag.h"

#include "core/content/elements/page_element.h"
#include "core/content/text/phrase.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "core/text/page_container.h"
#include "core/text/text_position.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/text_block_build_mng.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"

namespace Tools {

namespace {

constexpr int kTextCursor = 2;
constexpr int kArrowCursor = 0;

}  // namespace

TextSelectionDrag::TextSelectionDrag(View::DocumentView& view, Core::Document& document)
    : view_(view), document_(document) {}

Core::CCaret* TextSelectionDrag::Caret() const { return dynamic_cast<Core::CCaret*>(&document_.GetCaret()); }

TextSelectionDrag::Position TextSelectionDrag::HitText(const Math::Point& point) const {
  Position at;
  const auto info = view_.GetPageManager().FindVisiblePage(point);
  if (!info) return at;
  at.page = info->GetPageIndex();
  at.point = view_.ViewToPage(*info, point, true);
  Core::Page* page = LoadedPage(&document_, at.page);
  if (!page) return at;
  Core::PageElement* hit = nullptr;
  if (page->HitTest(at.point, &hit) && hit && hit->GetKind() == Core::EPEK_Phrase)
    at.phrase = static_cast<Core::CPhrase*>(hit);
  return at;
}

bool TextSelectionDrag::MoveCaret(const Position& at, bool extend) {
  Core::CCaret* caret = Caret();
  Core::Page* page = LoadedPage(&document_, at.page);
  if (!caret || !page || !at.phrase) return false;
  // The caret walks the page's text blocks, built first. No events run meanwhile: moves and a
  // release handled inside this call (or held back by a progress window) would end the drag early.
  if (!TextBlockBuildMng(*page).RunInPlace()) return false;
  const Core::PageContainer& container = caret->GetPageContainer();
  Core::TextPosition target = container.HitTest(at.page, at.point);
  if (target.IsEnd()) return false;
  // Past the middle of a character the caret stands after it.
  if (const Core::Symbol* symbol = target.GetSymbol()) {
    Core::Page::ContentLock lock(*page);
    const Math::Rectangle rect = symbol->GetRect();
    const Math::Point local = target.GetTextBlock()->FromPage(at.point);
    if (local.x > (rect.left + rect.right) / 2) target.NextSymbol();
  }
  if (!caret->GetBoundContainer()) caret->BindPageContainer();
  if (caret->GetBoundContainer() != &container) return false;
  if (extend)
    caret->SetExtendSelection();
  else
    caret->ClearExtendSelection();
  caret->MoveTo(target);
  caret->ShowSelection();
  return true;
}

int TextSelectionDrag::OnButtonDown(const Math::Point& point) {
  view_.ClearSelection();
  if (Core::CCaret* caret = Caret(); caret && caret->GetBoundContainer()) caret->CollapseSelection();
  start_ = current_ = HitText(point);
  placed_ = start_.phrase && MoveCaret(start_, false);
  view_.UpdateCaret();
  view_.Invalidate();
  return kTextCursor;
}

int TextSelectionDrag::OnMove(bool leftDown, const Math::Point& point) {
  const Position at = HitText(point);
  if (!leftDown) return at.phrase ? kTextCursor : kArrowCursor;
  if (at.page == -1)
    view_.GetPageManager().UpdateAutoScroll(point);
  else
    view_.GetPageManager().StopAutoScroll();
  current_ = at;
  if (at.phrase) {
    // A drag begun beside the text starts its selection where it first meets text.
    placed_ = MoveCaret(at, placed_) || placed_;
    view_.UpdateCaret();
    view_.Invalidate();
  }
  return kTextCursor;
}

int TextSelectionDrag::OnButtonUp(const Math::Point& point) {
  if (Core::CCaret* caret = Caret()) caret->ClearExtendSelection();
  view_.GetPageManager().StopAutoScroll();
  return HitText(point).phrase ? kTextCursor : kArrowCursor;
}

}  // namespace Tools
