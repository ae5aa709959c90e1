#include "main/view/state_one_page.h"

#include <cmath>

#include "common/math/round.h"
#include "main/view/base_document_view.h"
#include "main/view/page_info.h"

namespace View {

float StateOnePage::GetPagesHeight(int first, int last, const Math::Matrix& matrix, Math::Point& lastSize) {
  ViewDocument* document = Document();
  if (!document || last < first) return 0;
  const int count = document->GetPageCount();
  const PageSizes sizes(*document, matrix);
  float height = 0;
  for (int i = first; i <= last; ++i) {
    lastSize = sizes(i);
    height += lastSize.y + kPageGap;
  }
  if (first == 0) height += static_cast<float>(GetTopMargin());
  if (last == count - 1) height += kBottomMargin;
  return height;
}

void StateOnePage::PageAtOffset(int offset, int& offsetInPage, int& index) {
  ViewDocument* document = Document();
  if (!document) return;
  const int count = document->GetPageCount();
  const PageSizes sizes(*document, GetViewMatrix());
  float y = static_cast<float>(GetTopMargin());
  for (int i = 0; i < count; ++i) {
    const float top = y;
    y += sizes(i).y + kPageGap;
    if (y > static_cast<float>(offset)) {
      index = i;
      // The top margin counts as part of the first page.
      offsetInPage = i == 0 ? offset : offset - static_cast<int>(top);
      return;
    }
  }
}

bool StateOnePage::NextPage() {
  StoreCurrentPage(CurrentPage() + 1);
  return true;
}

int StateOnePage::OnZoomChanged(float& newZoom, float& oldZoom) {
  if (newZoom == oldZoom) return CurrentPage();
  if (!Document() || oldZoom == 0) return 0;
  const float ratio = newZoom / oldZoom;
  const Math::Point client = ClientSize();
  const Math::Point mouse = view_->GetCursorPosition();

  Math::Matrix newMatrix;
  newMatrix.Rotate(view_->GetRotation(), true);
  newMatrix.Scale(newZoom, true);

  std::shared_ptr<PageInfo> under;
  float offset = 0;
  if (mouse.x > 0 && mouse.x < client.x && mouse.y > 0 && mouse.y < client.y) under = PageUnderPoint(mouse, offset);
  if (under) {
    const int index = under->GetPageIndex();
    // The document offset of the page's top; the first page's starts below the top margin.
    const float top = index >= 1 ? GetPagesHeight(0, index - 1, newMatrix) : static_cast<float>(GetTopMargin());
    scrollY_ = Math::Round(offset * ratio + top - mouse.y);
    scrollX_ = Math::Round((mouse.x + static_cast<float>(scrollX_)) * ratio - mouse.x);
  } else {
    Math::Matrix oldMatrix;
    oldMatrix.Rotate(view_->GetRotation(), true);
    oldMatrix.Scale(oldZoom, true);
    const int current = CurrentPage();
    const float top = GetPagesHeight(0, current - 2, oldMatrix) + 1;
    const float newTop = GetPagesHeight(0, current - 2, newMatrix) + 1;
    scrollY_ = Math::Round(static_cast<float>(scrollY_ - Math::Round(top)) * ratio) + Math::Round(newTop);
    scrollX_ = Math::Round(static_cast<float>(scrollX_) * ratio);
  }
  return PageAtScrollPosition(newMatrix);
}

}  // namespace View
