/*
 * Turns mouse messages into window moves. A press on a caption arrives as a page mouse event and
 * starts the drag; the moves and the release then arrive as window messages, which the mouse
 * capture keeps coming outside the window. Both paths share the last cursor position in screen
 * coordinates, because the window itself moves under the cursor.
 */
#include "panekit/host/html_move_window_strategy.h"

#include "panekit/view/html_event_params.h"
#include "panekit/view/html_view.h"
#include "panekit/view/window_messages.h"
#include "platform/ui/surface_window.h"
#include "window_geometry.h"

namespace Panekit {

namespace {

constexpr unsigned kMainButton = 1;

}  // namespace

MessageResult HtmlMoveWindowStrategy::DispatchWindowMessage(WindowHandle window, MessageCode message, MessageWParam,
                                                            MessageLParam lParam, int*) {
  // The first window seen is kept for good, so one object serves one view.
  if (window_ == nullptr) window_ = window;
  if (message == Message::MouseMove) {
    const Math::RECT at = WindowGeometry::WindowRect(window_);
    // Window-relative points become screen points: x 30 in a window at 100 is 130. The result is 1
    // only when a drag used the move.
    return OnMouseMove(at.left + Message::PointX(lParam), at.top + Message::PointY(lParam)) ? 1 : 0;
  }
  if (message == Message::LeftButtonUp && dragging_) OnStopWindowDrag();
  return 0;
}

bool HtmlMoveWindowStrategy::DispatchHtmlMouseMessage(WindowHandle window, const Engine::Element& element,
                                                      MouseParams& params) {
  if (window_ == nullptr) window_ = window;
  const Engine::ElementId target = params.target.Id();
  if (window_ == nullptr || target == Engine::kNoElement ||
      !WindowGeometry::Matches(window_, target, "[caption-area]")) {
    return false;
  }
  (void)element;
  auto* surface = WindowGeometry::Surface(window_);
  // The buttons must equal the main button exactly, so a press with another button also held
  // starts no drag.
  if (params.command == MouseCommand::Down && params.buttons == kMainButton && !dragging_ && surface != nullptr) {
    if (surface->IsMaximized()) {
      pressed_ = target;
      // The caption's box is taken now, while the maximised layout still stands; the restore
      // changes it.
      const auto box = WindowGeometry::Page(window_)->Location(target);
      captionLeft_ = box.x;
      captionWidth_ = box.width;
      grabX_ = params.pageX;
      grabY_ = params.pageY;
    } else {
      pressed_ = Engine::kNoElement;
    }
    window_->SetCapture();
    const Math::RECT at = WindowGeometry::WindowRect(window_);
    // The first move is measured from this point.
    lastX_ = at.left + params.pageX;
    lastY_ = at.top + params.pageY;
    dragging_ = true;
  } else if (params.command == MouseCommand::DoubleClick) {
    HtmlView* view = HtmlView::FromWindow(window_);
    if (view != nullptr && (view->GetWindowStyle() & WindowStyle::MaximizeBox) != 0) RestoreOrMaximize();
  }
  return false;
}

bool HtmlMoveWindowStrategy::OnMouseMove(int screenX, int screenY) {
  if (!dragging_) return false;
  auto* surface = WindowGeometry::Surface(window_);
  if (surface == nullptr) return false;
  if (surface->IsMaximized()) {
    // Restoring waits for the first move, so a plain click on a maximised caption leaves the
    // window maximised.
    surface->Restore();
    int newLeft = 0, newWidth = 0;
    if (const auto page = WindowGeometry::Page(window_); page && page->Exists(pressed_)) {
      // The page must be laid out at the restored width before the caption's new box can be read.
      page->Layout(surface->ClientRect().right);
      const auto box = page->Location(pressed_);
      newLeft = box.x;
      newWidth = box.width;
    }
    // The grab point keeps its share of the caption's width.
    const float x = captionWidth_ == 0 ? static_cast<float>(newLeft)
                                       : static_cast<float>(newWidth) / static_cast<float>(captionWidth_) *
                                                 static_cast<float>(grabX_ - captionLeft_) +
                                             static_cast<float>(newLeft);
    // A caption 1600 wide at 0, grabbed at 1200 and restored to 800, gives x = 600, so with the
    // cursor at screen 1200 the window's left edge goes to 600. The vertical grab offset is not
    // scaled. If the pressed element is gone, x is 0 and the left edge lands at the cursor.
    surface->Move(screenX - static_cast<int>(x), screenY - grabY_);
    lastX_ = screenX;
    lastY_ = screenY;
    return true;
  }
  OnWindowDrag(screenX, screenY);
  return true;
}

void HtmlMoveWindowStrategy::OnWindowDrag(int screenX, int screenY) {
  auto* surface = WindowGeometry::Surface(window_);
  if (surface == nullptr) return;
  const Math::RECT at = surface->Geometry();
  // Moves by the change since the last point: cursor from 500 to 512 takes a window at 100 to 112.
  // The last point must be updated after each move, or the same distance would be added again.
  surface->Move(at.left + screenX - lastX_, at.top + screenY - lastY_);
  lastX_ = screenX;
  lastY_ = screenY;
}

void HtmlMoveWindowStrategy::OnStopWindowDrag() {
  // The capture is given back here, or the window would go on receiving the mouse after the drag.
  if (window_ != nullptr) window_->ReleaseCapture();
  dragging_ = false;
}

// Does not check whether the window may be maximised; the double-click branch does that before
// calling.
void HtmlMoveWindowStrategy::RestoreOrMaximize() {
  auto* surface = WindowGeometry::Surface(window_);
  if (surface == nullptr) return;
  if (surface->IsMaximized()) {
    surface->Restore();
  } else {
    surface->Maximize();
  }
}

}  // namespace Panekit
