#include "main/view/state_simple.h"

#include <algorithm>

#include "main/view/base_document_view.h"

namespace View {

int StateSimple::PageAtPosition(int oldPosition, int newPosition, int code) {
  ViewDocument* document = Document();
  if (!document) return 0;
  return pagePerScreen_ ? PageAtScreenPosition(*document, oldPosition, newPosition, code)
                        : PageAtOffsetPosition(*document, newPosition, code);
}

void StateSimple::VerticalScroll(int oldPosition, int newPosition, int code) {
  if (!pagePerScreen_) {
    LayoutState::VerticalScroll(oldPosition, newPosition, code);
    return;
  }
  const int page = PageAtPosition(oldPosition, newPosition, code);
  if (page < 1) return;
  ScrollToPosition(page, Math::Point(static_cast<float>(scrollX_), 0.0f), false);
  view_->StoreZoom(view_->GetEffectiveZoom());
}

void StateSimple::DragTo(int x, int y) {
  const int h = static_cast<int>(ClientSize().y);
  const int dx = static_cast<int>(dragAnchor_.x) - x;
  int dy = static_cast<int>(dragAnchor_.y) - y;
  const int startY = static_cast<int>(dragStartScroll_.y);
  // Whole pages do not pan vertically, nor does a page that fits.
  if (pagePerScreen_ || rangeTop_ == rangeBottom_)
    dy = 0;
  else
    dy = std::clamp(startY + dy, rangeTop_, std::max(rangeTop_, rangeBottom_ - h)) - startY;
  if (static_cast<float>(x) == dragAnchor_.x && dy == 0) return;
  scrollX_ = static_cast<int>(dragStartScroll_.x);
  scrollY_ = startY;
  ScrollBy(dx, dy);
  view_->Relayout();
}

bool StateSimple::AutoScrollStep(int dx, int dy) {
  const Math::Point client = ClientSize();
  int x = scrollX_ + 10 * dx;
  x = x < 0 ? 0 : std::max(0, std::min(x, static_cast<int>(width_) - static_cast<int>(client.x)));
  int y = scrollY_ + 10 * dy;
  y = y < rangeTop_ ? rangeTop_ : std::max(rangeTop_, std::min(y, rangeBottom_ - static_cast<int>(client.y)));
  if (x == scrollX_ && y == scrollY_) return false;
  scrollX_ = x;
  scrollY_ = y;
  return true;
}

}  // namespace View
