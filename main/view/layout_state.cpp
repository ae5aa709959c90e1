#include "main/view/layout_state.h"

#include <algorithm>
#include <cmath>

#include "common/math/round.h"
#include "main/view/base_document_view.h"
#include "main/view/multiply_state.h"
#include "main/view/page_info.h"
#include "main/view/state_continuous.h"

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
  if (layout == PageManager::kMultiple) return std::make_shared<MultiplyState>(view, placed);
  // The single, facing and preview states come later; until then the continuous state places
  // those layouts too, as it does the page flip.
  return std::make_shared<StateContinuous>(view, placed);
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
  const int pairStart = index - index % 2;
  for (int i = 0; i < pairStart; i += 2) offset += std::max(sizes(i).y, sizes(i + 1).y) + kPageGap;
  return offset;
}

float LayoutState::GetColumnOffset(int index) {
  const float ruler = static_cast<float>(GetRulerWidth());
  if (index % 2 == 0) return ruler;
  return ruler + kFacingGap + PageSize(index - 1, GetViewMatrix()).x;
}

}  // namespace View
