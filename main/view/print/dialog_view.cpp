#include "main/view/print/dialog_view.h"

#include <algorithm>

namespace View {

DialogView::DialogView(std::weak_ptr<ViewDocumentController> controller, int fitting, int layout)
    : BaseDocumentView(std::move(controller), fitting, layout) {}

DialogView::~DialogView() { window_.reset(); }

Platform::Ui::ScrollViewWindow& DialogView::Window() {
  if (!window_) {
    window_ = std::make_unique<Platform::Ui::ScrollViewWindow>(*this);
    UpdateBar();
  }
  return *window_;
}

void DialogView::SetClientSize(const Math::Point& size) {
  client_ = size;
  Relayout();
}

void DialogView::Invalidate() {
  if (window_) window_->Invalidate();
}

void DialogView::Paint() {
  if (window_) window_->UpdateNow();
}

void DialogView::SetScrollPosition(int bar, int position) {
  if (bar != kVertical) return;
  position_ = std::clamp(position, 0, maximum_);
  UpdateBar();
}

void DialogView::SetScrollRanges(const Math::Point& extent) {
  maximum_ = std::max(0, static_cast<int>(extent.y) - 1);
  position_ = std::clamp(position_, 0, maximum_);
  UpdateBar();
}

void DialogView::UpdateBar() {
  if (!window_) return;
  window_->SetScrollInfo(Platform::Ui::ScrollBar::Vertical, {0, maximum_, 1, position_});
}

void DialogView::OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT&) { PaintSurface(surface); }

void DialogView::OnScroll(Platform::Ui::ScrollBar bar, int code, int position) {
  if (bar != Platform::Ui::ScrollBar::Vertical) return;
  namespace Code = Platform::Ui::ScrollCode;
  int next = position_;
  switch (code) {
    case Code::LineUp:
    case Code::PageUp: next = position_ - 1; break;
    case Code::LineDown:
    case Code::PageDown: next = position_ + 1; break;
    case Code::ThumbTrack:
    case Code::ThumbPosition: next = position; break;
    case Code::Top: next = 0; break;
    case Code::Bottom: next = maximum_; break;
    default: return;
  }
  next = std::clamp(next, 0, maximum_);
  if (next == position_) return;
  SetScrollPosition(kVertical, next);
  Relayout();
}

void DialogView::OnSize(int width, int height) {
  client_ = Math::Point(static_cast<float>(width), static_cast<float>(height));
  Relayout();
}

}  // namespace View
