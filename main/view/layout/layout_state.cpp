#include "main/view/layout/layout_state.h"

#include <algorithm>
#include <cmath>

#include "common/math/round.h"
#include "main/view/layout/multiply_state.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_rows_state.h"
#include "main/view/layout/state_simplest_single.h"
#include "main/view/window/base_document_view.h"

namespace View {

LayoutState::LayoutState(const LayoutState& other, PlacedPages* placed)
    : std::enable_shared_from_this<LayoutState>(),
      view_(other.view_),
      placed_(placed),
      width_(other.width_),
      height_(other.height_),
      scrollX_(other.scrollX_),
      scrollY_(other.scrollY_),
      rangeTop_(other.rangeTop_),
      rangeBottom_(other.rangeBottom_) {}

std::shared_ptr<LayoutState> LayoutState::Create(int layout, BaseDocumentView* view, PlacedPages* placed) {
  switch (layout) {
    case PageManager::kSingle: return std::make_shared<StateSingle>(view, placed);
    case PageManager::kFacing: return std::make_shared<StateFacing>(view, placed);
    case PageManager::kFacingContinuous: return std::make_shared<StateFacingContinuous>(view, placed);
    case PageManager::kSimplestSingle: return std::make_shared<StateSimplestSingle>(view, placed);
    case PageManager::kMultiple: return std::make_shared<MultiplyState>(view, placed);
    // The page flip is only reached by switching to it from a laid-out view.
    default: return std::make_shared<StateContinuous>(view, placed);
  }
}

ViewDocument* LayoutState::Document() const { return view_ ? view_->GetDocument() : nullptr; }

int LayoutState::PageCount() const {
  ViewDocument* document = Document();
  return document ? document->GetPageCount() : 0;
}

int LayoutState::CurrentPage() const { return view_->GetCurrentPage(); }

void LayoutState::StoreCurrentPage(int page) { view_->SetCurrentPage(page); }

Math::Point LayoutState::ClientSize() const { return view_->GetClientSize(); }

Math::Point LayoutState::PageSize(int index, const Math::Matrix& matrix) const {
  ViewDocument* document = Document();
  return document ? PageSizes(*document, matrix)(index) : Math::Point();
}

Math::Matrix LayoutState::GetViewMatrix() const {
  Math::Matrix matrix;
  matrix.Rotate(view_->GetRotation(), true);
  matrix.Scale(view_->GetZoom(), true);
  return matrix;
}

int LayoutState::GetRulerHeight() { return view_->AreRulersShown() ? kRulerHeight : 0; }

int LayoutState::GetRulerWidth() { return view_->AreRulersShown() ? kRulerWidth : 0; }

bool LayoutState::IsFirstPageOnRight() {
  ViewDocument* document = Document();
  if (!document) return false;
  const std::string layout = document->GetPageLayout();
  return layout == "TwoColumnRight" || layout == "TwoPageRight";
}

void LayoutState::UpdateScrollBars() {
  const Math::Point client = ClientSize();
  const int h = static_cast<int>(client.y);
  const int w = static_cast<int>(client.x);
  scrollY_ = std::max(scrollY_, rangeTop_);
  const int upper = rangeBottom_ - h >= rangeTop_ ? rangeBottom_ - h : rangeTop_;
  scrollY_ = std::min(scrollY_, upper);
  const int limit = std::max(Math::Round(width_) - w, 0);
  scrollX_ = std::clamp(scrollX_, 0, limit);
  if (client.x > width_) scrollX_ = 0;
}

bool LayoutState::ValidateVerticalPosition(float& position) {
  const float h = ClientSize().y;
  position = std::min(position, static_cast<float>(Math::Round(height_)) - h);
  position = std::max(position, 0.0f);
  return static_cast<int>(position) != scrollY_;
}

void LayoutState::VerticalScroll(int oldPosition, int newPosition, int code) {
  const int h = static_cast<int>(ClientSize().y);
  if (rangeTop_ <= newPosition && newPosition <= rangeBottom_ - h) {
    scrollY_ = newPosition;
  } else {
    const int page = PageAtPosition(oldPosition, newPosition, code);
    const float top = page >= 2 ? GetPagesHeight(0, page - 2) : 0.0f;
    // The new position measured from the page's top, so that the strip moves by exactly the
    // distance asked for.
    float y = static_cast<float>(newPosition) - top;
    y = std::max(y, page >= 1 ? 0.0f : -static_cast<float>(GetTopMargin()));
    ScrollToPosition(page, Math::Point(static_cast<float>(scrollX_), y), false);
    view_->StoreZoom(view_->GetEffectiveZoom());
  }
  view_->SetScrollPosition(BaseDocumentView::kVertical, scrollY_);
}

void LayoutState::ScrollBy(int dx, int dy) {
  if (dy != 0) VerticalScroll(scrollY_, scrollY_ + dy, kScrollBy);
  if (dx != 0) SetHorizontalPosition(scrollX_ + dx);
}

bool LayoutState::SetHorizontalPosition(int x) {
  const int w = static_cast<int>(ClientSize().x);
  // A layout narrower than the window has nowhere to scroll across.
  const int limited = std::min(std::max(Math::Round(width_) - w, 0), std::max(x, 0));
  if (limited == scrollX_) return false;
  scrollX_ = limited;
  view_->SetScrollPosition(BaseDocumentView::kHorizontal, scrollX_);
  return true;
}

void LayoutState::UpdateScrollBarVisibility() { view_->ShowHorzScrollBar(ClientSize().x <= width_); }

void LayoutState::BeginDrag(int x, int y) {
  dragAnchor_ = Math::Point(static_cast<float>(x), static_cast<float>(y));
  dragStartScroll_ = Math::Point(static_cast<float>(scrollX_), static_cast<float>(scrollY_));
}

void LayoutState::KeepPositionOnRotation(int oldRotation, int newRotation) {
  if (!Document()) return;
  const int page = CurrentPage();
  Math::Matrix before;
  before.Rotate(static_cast<float>(oldRotation), true);
  before.Scale(view_->GetZoom(), true);
  const float top = page >= 2 ? GetPagesHeight(0, page - 2, before) : 0.0f;
  const float into = std::max(static_cast<float>(scrollY_) - top, 0.0f);
  const Math::Point size = PageSize(page - 1, before);
  const float rv = into != 0 ? size.y / into : 0.0f;
  const float rh = scrollX_ != 0 ? size.x / static_cast<float>(scrollX_) : 0.0f;

  Math::Matrix after;
  after.Rotate(static_cast<float>(newRotation), true);
  after.Scale(view_->GetZoom(), true);
  const float newTop = page >= 2 ? GetPagesHeight(0, page - 2, after) : 0.0f;
  const Math::Point newSize = PageSize(page - 1, after);
  if (scrollY_ > GetTopMargin()) scrollY_ = rv > 0 ? Math::Round(newTop + newSize.y / rv) : Math::Round(newTop);
  scrollX_ = rh == 0 ? 0 : Math::Round(newSize.x / rh);
}

bool LayoutState::IsPlacedPageVisible(const PageInfo& page) const {
  const Math::Point client = ClientSize();
  const Math::Rectangle rect = page.GetPageRect();
  return !(rect.left > client.x || rect.right + kPageGap - kPageBorder < 0 || rect.bottom + kPageGap < 0 ||
           rect.top > client.y);
}

float LayoutState::GetSingleColumnOffset(int index) {
  const Math::Matrix matrix = GetViewMatrix();
  float offset = static_cast<float>(GetTopMargin());
  ViewDocument* document = Document();
  if (!document) return offset;
  const PageSizes sizes(*document, matrix);
  for (int i = 0; i < index; ++i) offset += sizes(i).y + kPageGap;
  return offset;
}

float LayoutState::GetDoubleColumnOffset(int index) {
  const Math::Matrix matrix = GetViewMatrix();
  float offset = static_cast<float>(GetTopMargin());
  ViewDocument* document = Document();
  if (!document) return offset;
  const PageSizes sizes(*document, matrix);
  const PageRows rows = Rows();
  const int start = rows.RowStart(index);
  for (int r = 0; r < start; r = rows.NextRowStart(r))
    offset += std::max(sizes(r).y, sizes(rows.RowEnd(r)).y) + kPageGap;
  return offset;
}

float LayoutState::GetColumnOffset(int index) {
  const float ruler = static_cast<float>(GetRulerWidth());
  const PageRows rows = Rows();
  if (rows.IsLeftPage(index)) return ruler;
  return ruler + kFacingGap + PageSize(rows.RowStart(index), GetViewMatrix()).x;
}

std::shared_ptr<PageInfo> LayoutState::PageUnderPoint(const Math::Point& point, float& offset) const {
  auto spanning = [&](float y) {
    std::shared_ptr<PageInfo> found;
    for (const auto& page : *placed_) {
      const Math::Rectangle rect = page->GetPageRect();
      if (rect.top < y && y < rect.bottom && (!found || rect.top <= found->GetPageRect().top)) found = page;
    }
    return found;
  };
  offset = 0;
  if (auto under = spanning(point.y)) {
    offset = point.y - under->GetPageRect().top;
    return under;
  }
  for (float y = point.y - kPageGap; y >= 0; y -= kPageGap) {
    if (auto under = spanning(y)) {
      offset = point.y - under->GetPageRect().top;
      return under;
    }
  }
  const float bottom = ClientSize().y;
  for (float y = point.y + kPageGap; y <= bottom; y += kPageGap)
    if (auto under = spanning(y)) return under;
  return nullptr;
}

void LayoutState::ConvertToPairedRows(int anchorPage, float x, float y) {
  const PageRows rows = Rows();
  const Math::Point client = ClientSize();
  if (anchorPage >= 0) {
    scrollX_ = static_cast<int>(x + GetColumnOffset(anchorPage) - client.x * 0.5f);
    scrollY_ = static_cast<int>(y + GetDoubleColumnOffset(anchorPage) - client.y * 0.5f);
    StoreCurrentPage(rows.RowStart(anchorPage) + 1);
    return;
  }
  const int index = CurrentPage() - 1;
  if (index < 0 || index >= rows.Count()) return;
  if (scrollY_ > GetTopMargin())
    scrollY_ = static_cast<int>(std::max(0.0f, static_cast<float>(scrollY_) - GetSingleColumnOffset(index)) +
                                GetDoubleColumnOffset(index));
  // A right-hand page gives way to its left partner, and the view moves across to keep it.
  const int start = rows.RowStart(index);
  if (start != index) {
    scrollX_ += kFacingGap + static_cast<int>(PageSize(start, GetViewMatrix()).x);
    StoreCurrentPage(start + 1);
  }
}

void LayoutState::ConvertToSingleColumn(int anchorPage, float x, float y) {
  const Math::Point client = ClientSize();
  if (anchorPage >= 0) {
    scrollY_ =
        static_cast<int>(y + GetSingleColumnOffset(anchorPage) - static_cast<float>(static_cast<int>(client.y) / 2));
    scrollX_ = static_cast<int>(x - client.x * 0.5f);
    StoreCurrentPage(anchorPage + 1);
    return;
  }
  const PageRows rows = Rows();
  const int index = CurrentPage() - 1;
  if (index < 0 || index >= rows.Count()) return;
  const Math::Matrix matrix = GetViewMatrix();
  const Math::Point size = PageSize(index, matrix);
  const float top = GetSingleColumnOffset(index);
  const float rowTop = GetDoubleColumnOffset(index);
  const float ruler = static_cast<float>(GetRulerWidth());
  // Scrolled across past the left page, the view shows the right-hand one: it becomes current.
  const bool right = static_cast<float>(scrollX_) > size.x && rows.HasPartner(index);
  const float column = right ? ruler + kFacingGap + size.x : ruler;
  const float extra = right ? size.y + kPageGap : 0.0f;
  if (scrollY_ > GetTopMargin())
    scrollY_ = static_cast<int>(std::max(0.0f, static_cast<float>(scrollY_) - rowTop) + top + extra);
  if (column != 0) scrollX_ -= static_cast<int>(column);
  if (right) StoreCurrentPage(index + 2);
}

void LayoutState::ConvertBetweenRows(int anchorPage, float x, float y) {
  if (anchorPage < 0) return;
  const Math::Point client = ClientSize();
  scrollY_ =
      static_cast<int>(y + GetDoubleColumnOffset(anchorPage) - static_cast<float>(static_cast<int>(client.y) / 2));
  scrollX_ = static_cast<int>(x + GetColumnOffset(anchorPage));
  StoreCurrentPage(Rows().RowStart(anchorPage) + 1);
}

void LayoutState::ConvertWithinSingleColumn(int anchorPage, float, float y) {
  if (anchorPage < 0) return;
  scrollY_ = static_cast<int>(y + GetSingleColumnOffset(anchorPage) -
                              static_cast<float>(static_cast<int>(ClientSize().y) / 2));
  StoreCurrentPage(anchorPage + 1);
}

}  // namespace View
