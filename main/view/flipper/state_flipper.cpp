#include "main/view/flipper/state_flipper.h"

#include <algorithm>

#include "main/view/layout/page_info.h"
#include "main/view/window/base_document_view.h"

namespace View {

void StateFlipper::MeasurePages() {
  slot_ = Math::Point();
  ViewDocument* document = Document();
  if (!document) return;
  Math::Matrix rotation;
  rotation.Rotate(view_->GetRotation(), true);
  const PageSizes sizes(*document, rotation);
  for (int i = 0; i < document->GetPageCount(); ++i) {
    const Math::Point size = sizes(i);
    slot_.x = std::max(slot_.x, size.x);
    slot_.y = std::max(slot_.y, size.y);
  }
}

void StateFlipper::PlacePages(const Math::Matrix&) {
  ViewDocument* document = Document();
  if (!document) return;
  MeasurePages();
  // A book without pages has no size to fit.
  if (!(slot_.x > 0) || !(slot_.y > 0)) return;
  const Math::Point client = ClientSize();
  const float byHeight = client.y / slot_.y;
  const float byWidth = client.x / (2 * slot_.x);
  const float scale = std::min(byHeight, byWidth);
  const float offsetX = byHeight > byWidth ? 0.0f : client.x / 2 - slot_.x * scale;
  const float offsetY = byHeight > byWidth ? client.y / 2 - slot_.y / 2 * scale : 0.0f;
  view_->StoreZoom(100.0f * scale);

  const int current = CurrentPage();
  const int right = current % 2 == 0 ? current : current - 1;
  Math::Matrix rotation;
  rotation.Rotate(view_->GetRotation(), true);
  const PageSizes sizes(*document, rotation);
  for (const int index : {right - 1, right}) {
    if (!document->HasPage(index)) continue;
    const Math::Point size = sizes(index);
    // Centred in its slot: the left slot from the book's left edge, the right one from the spine.
    const float slotLeft = index == right ? slot_.x : 0.0f;
    const float left = slotLeft + (slot_.x - size.x) / 2;
    const float top = (slot_.y - size.y) / 2;
    const Math::Rectangle rect(offsetX + left * scale, offsetY + top * scale, offsetX + (left + size.x) * scale,
                               offsetY + (top + size.y) * scale);
    placed_->push_back(std::make_shared<PageInfo>(index, rect));
  }
}

void StateFlipper::GetFitExtent(const Math::Matrix&, ViewDocument*, Math::Point& extent, int& marginX, int& marginY) {
  MeasurePages();
  extent = Math::Point(2 * slot_.x, slot_.y);
  marginX += 32 + GetRulerWidth();
  marginY += 32 + GetTopMargin();
}

// The first page of a spread: 1, then the even pages.
bool StateFlipper::SetCurrentPage(int& page, bool) {
  const int first = page <= 1 ? 1 : page - page % 2;
  if (first == CurrentPage()) return false;
  StoreCurrentPage(first);
  return true;
}

bool StateFlipper::PreviousPage(bool) {
  const int current = CurrentPage();
  if (current <= 1) return false;
  StoreCurrentPage(current <= 2 ? 1 : current - 2);
  return true;
}

}  // namespace View
