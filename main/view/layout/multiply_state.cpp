#include "main/view/layout/multiply_state.h"

#include <algorithm>
#include <cmath>

#include "common/math/round.h"
#include "main/view/layout/page_info.h"
#include "main/view/window/base_document_view.h"

namespace View {

void MultiplyState::ComputeGridMetrics(float zoom, GridMetrics& metrics) const {
  ViewDocument* document = Document();
  if (!document) return;
  const int count = document->GetPageCount();
  if (count <= 0) return;
  metrics.cell = static_cast<int>(zoom * kCellAt100 / 100.0f);
  // A zero cell (a zoom that rounds it away) still lays out as one column.
  const float width = ClientSize().x - 10.0f;
  int columns = metrics.cell > 0 ? static_cast<int>(width / static_cast<float>(metrics.cell)) : 1;
  metrics.columns = std::clamp(columns, 1, count);
  metrics.rows = count / metrics.columns + (count % metrics.columns != 0 ? 1 : 0);
}

void MultiplyState::ComputeExtent(const Math::Matrix&) {
  ComputeGridMetrics(view_->GetZoom(), metrics_);
  width_ = static_cast<float>(metrics_.cell * metrics_.columns + 2 * kLeftMargin);
  height_ = static_cast<float>(metrics_.cell * metrics_.rows + 2 * kTopGridMargin);
  rangeTop_ = 0;
  rangeBottom_ = Math::Round(height_);
}

void MultiplyState::UpdateScrollBars() {
  LayoutState::UpdateScrollBars();
  const int w = std::max(Math::Round(width_), 0);
  const int h = std::max(Math::Round(height_), 0);
  if (ClientSize().y > height_) scrollY_ = 0;
  const Math::Point extent(static_cast<float>(w), static_cast<float>(h));
  view_->SetScrollRanges(extent);
  view_->SetScrollSizes(extent);
  view_->SetScrollPosition(BaseDocumentView::kVertical, scrollY_);
  view_->SetScrollPosition(BaseDocumentView::kHorizontal, scrollX_);
}

void MultiplyState::PlacePages(const Math::Matrix&) {
  ViewDocument* document = Document();
  if (!document) return;
  GridMetrics grid = metrics_;
  ComputeGridMetrics(view_->GetZoom(), grid);
  if (grid.cell <= 0 || grid.columns <= 0) return;
  const int count = document->GetPageCount();
  const Math::Point client = ClientSize();
  const int firstRow = std::max((scrollY_ - kTopGridMargin) / grid.cell, 0);
  const int lastRow = client.y > height_ ? grid.rows : (scrollY_ + static_cast<int>(client.y)) / grid.cell + 1;
  const float area = static_cast<float>(grid.cell - 2 * kInsetSide);
  for (int row = firstRow; row <= lastRow && row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const int k = row * grid.columns + column;
      if (k >= count) return;
      const float x = static_cast<float>(kLeftMargin - scrollX_ + column * grid.cell + kInsetSide);
      const float y = static_cast<float>(grid.cell * row - scrollY_ + kTopGridMargin + kInsetTop);
      const Math::Point size = document->GetPageSize(k);
      Math::Rectangle rect(x, y, x + area, y + area);
      if (size.x > size.y && size.x > 0) {
        const float height = area * size.y / size.x;
        rect.top = y + (area - height) / 2;
        rect.bottom = rect.top + height;
      } else if (size.y > size.x && size.y > 0) {
        const float width = area * size.x / size.y;
        rect.left = x + (area - width) / 2;
        rect.right = rect.left + width;
      }
      placed_->push_back(std::make_shared<PageInfo>(k, rect));
    }
  }
}

int MultiplyState::OnZoomChanged(float& newZoom, float& oldZoom) {
  if (newZoom == oldZoom) return 1;
  GridMetrics before;
  GridMetrics after;
  ComputeGridMetrics(oldZoom, before);
  ComputeGridMetrics(newZoom, after);
  if (before.cell <= 0 || after.cell <= 0) return 1;
  const float ratio = newZoom / oldZoom;
  const int row = scrollY_ / before.cell;
  scrollY_ = Math::Round(static_cast<float>(scrollY_ % before.cell) * ratio) + row * after.cell;
  scrollX_ = Math::Round(static_cast<float>(scrollX_) * ratio);
  const int end = after.cell * after.rows + 2 * kTopGridMargin;
  const int h = static_cast<int>(ClientSize().y);
  if (end < scrollY_ + h) scrollY_ = end - h;
  return 1;
}

void MultiplyState::ScrollBy(int x, int y) {
  scrollX_ = x;
  scrollY_ = y;
}

}  // namespace View
