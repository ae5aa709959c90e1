#include "main/view/state_continuous_pages.h"

#include <algorithm>

#include "common/math/round.h"
#include "main/view/base_document_view.h"
#include "main/view/page_info.h"

namespace View {

bool StateContinuousPages::IsAtFirstPage() { return scrollY_ <= GetTopMargin(); }

void StateContinuousPages::PlacePages(const Math::Matrix& matrix) {
  const float h = ClientSize().y;
  if (h > height_) {
    // The whole document fits: every page, the column centred vertically.
    StoreCurrentPage(1);
    const std::size_t before = placed_->size();
    PlaceFromCurrentPage(matrix, true);
    const float shift = (h - height_) * 0.5f;
    for (std::size_t i = before; i < placed_->size(); ++i) (*placed_)[i]->OffsetVertically(shift);
  } else {
    PlaceFromCurrentPage(matrix, false);
  }
}

void StateContinuousPages::UpdateScrollBars() {
  const Math::Point client = ClientSize();
  const int h = static_cast<int>(client.y);
  if (Math::Round(height_) - scrollY_ < h) {
    // Scrolled past the end, for instance by a zoom-out.
    scrollY_ = Math::Round(height_) - h;
    StoreCurrentPage(PageAtPosition(scrollY_, scrollY_, kScrollBy));
    ComputeCurrentRange(GetViewMatrix());
  }
  LayoutState::UpdateScrollBars();
  if (client.y > height_) scrollY_ = 0;
  const Math::Point extent(static_cast<float>(Math::Round(width_)), static_cast<float>(Math::Round(height_)));
  view_->SetScrollRanges(extent);
  view_->SetScrollSizes(extent);
  view_->SetScrollPosition(BaseDocumentView::kVertical, scrollY_);
  view_->SetScrollPosition(BaseDocumentView::kHorizontal, scrollX_);
}

void StateContinuousPages::UpdateScrollBarVisibility() {
  LayoutState::UpdateScrollBarVisibility();
  const int current = CurrentPage();
  view_->ShowVertScrollBar(ClientSize().y <= GetPagesHeight(current - 1, current - 1));
}

void StateContinuousPages::DragTo(int x, int y) {
  const Math::Point client = ClientSize();
  if (client.x > width_ && client.y > height_) return;
  if (static_cast<float>(x) == dragAnchor_.x && static_cast<float>(y) == dragAnchor_.y) return;
  scrollX_ = static_cast<int>(dragStartScroll_.x);
  scrollY_ = static_cast<int>(dragStartScroll_.y);
  ScrollBy(static_cast<int>(dragAnchor_.x) - x, static_cast<int>(dragAnchor_.y) - y);
  view_->Relayout();
}

bool StateContinuousPages::AutoScrollStep(int dx, int dy) {
  const Math::Point client = ClientSize();
  int x = scrollX_ + 10 * dx;
  x = x < 0 ? 0 : std::max(0, std::min(x, static_cast<int>(width_) - static_cast<int>(client.x)));
  int y = scrollY_ + 10 * dy;
  y = y < 0 ? 0 : std::max(0, std::min(y, static_cast<int>(height_) - static_cast<int>(client.y)));
  if (x == scrollX_ && y == scrollY_) return false;
  if (y == scrollY_) {
    scrollX_ = x;
    return true;
  }
  int offsetInPage = 0;
  int index = 0;
  PageAtOffset(y, offsetInPage, index);
  ScrollToPosition(index + 1, Math::Point(static_cast<float>(x), static_cast<float>(offsetInPage)), false);
  return true;
}

}  // namespace View
