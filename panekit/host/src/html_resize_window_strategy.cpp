#include "panekit/host/html_resize_window_strategy.h"

#include "panekit/view/html_event_params.h"
#include "panekit/view/html_view.h"
#include "panekit/view/window_messages.h"
#include "platform/ui/surface_window.h"
#include "window_geometry.h"

namespace Panekit {

HtmlResizeWindowStrategy::HtmlResizeWindowStrategy()
    : borders_{{{"#nw, #nw > *", &HtmlResizeWindowStrategy::NWResize},
                {"#ne, #ne > *", &HtmlResizeWindowStrategy::NEResize},
                {"#se, #se > *", &HtmlResizeWindowStrategy::SEResize},
                {"#sw, #sw > *", &HtmlResizeWindowStrategy::SWResize},
                {"#n, #n > *", &HtmlResizeWindowStrategy::NResize},
                {"#e, #e > *", &HtmlResizeWindowStrategy::EResize},
                {"#s, #s > *", &HtmlResizeWindowStrategy::SResize},
                {"#w, #w > *", &HtmlResizeWindowStrategy::WResize}}} {}

void HtmlResizeWindowStrategy::SetSelectors(Border::Enumeration border, const std::string& selector) {
  if (border >= 0 && border < Border::Count) borders_[border].selector = selector;
}

void HtmlResizeWindowStrategy::SetMinimumSize(int width, int height) {
  minWidth_ = width;
  minHeight_ = height;
}

bool HtmlResizeWindowStrategy::InitializeComplete(WindowHandle window) {
  if (window == nullptr) return false;
  minWidth_ = WindowGeometry::MinWidth(window);
  minHeight_ = WindowGeometry::MinHeight(window, minWidth_);
  return false;
}

MessageResult HtmlResizeWindowStrategy::DispatchWindowMessage(WindowHandle window, MessageCode message,
                                                              MessageWParam wParam, MessageLParam lParam,
                                                              int* handled) {
  if (window_ == nullptr) window_ = window;
  switch (message) {
    case Message::Size: OnSize(wParam); break;
    case Message::MouseMove:
      if (resizing_) {
        const Math::RECT at = WindowGeometry::WindowRect(window_);
        OnWindowMove(at.left + Message::PointX(lParam), at.top + Message::PointY(lParam));
        if (handled != nullptr) *handled = 1;
      }
      break;
    case Message::LeftButtonUp:
      if (resizing_) OnStopWindowDrag();
      break;
    default: break;
  }
  return 0;
}

bool HtmlResizeWindowStrategy::DispatchHtmlMouseMessage(WindowHandle window, const Engine::Element&,
                                                        MouseParams& params) {
  if (window_ == nullptr) window_ = window;
  auto* surface = WindowGeometry::Surface(window_);
  maximized_ = surface != nullptr && surface->IsMaximized();
  if (maximized_ || surface == nullptr) return false;
  const Engine::ElementId target = params.target.Id();
  if (params.command != MouseCommand::Down || params.buttons != 1 || target == Engine::kNoElement) return false;
  if (!WindowGeometry::Matches(window_, target, mainSelector_.c_str())) return false;
  const Math::RECT at = WindowGeometry::WindowRect(window_);
  for (int border = 0; border < Border::Count; ++border) {
    if (WindowGeometry::Matches(window_, target, borders_[border].selector.c_str())) {
      // The first match in order wins: a later one finds the resize begun.
      OnBorderClick(static_cast<Border::Enumeration>(border), at.left + params.pageX, at.top + params.pageY);
    }
  }
  return false;
}

void HtmlResizeWindowStrategy::OnBorderClick(Border::Enumeration border, int screenX, int screenY) {
  if (resizing_) return;
  if (window_ != nullptr) window_->SetCapture();
  lastX_ = screenX;
  lastY_ = screenY;
  resizing_ = true;
  active_ = border;
  overshootX_ = 0;
  overshootY_ = 0;
}

void HtmlResizeWindowStrategy::OnStopWindowDrag() {
  if (window_ != nullptr) window_->ReleaseCapture();
  resizing_ = false;
}

void HtmlResizeWindowStrategy::OnWindowMove(int screenX, int screenY) {
  auto* surface = WindowGeometry::Surface(window_);
  if (surface == nullptr) return;
  Math::RECT rect = surface->Geometry();
  (this->*borders_[active_].resize)(rect, screenX - lastX_, screenY - lastY_);
  surface->SetGeometry(rect);
  lastX_ = screenX;
  lastY_ = screenY;
}

void HtmlResizeWindowStrategy::OnSize(MessageWParam type) {
  if (type != Message::SizeMaximized && type != Message::SizeRestored) return;
  maximized_ = type == Message::SizeMaximized;
  HtmlView* view = HtmlView::FromWindow(window_);
  if (view == nullptr) return;
  auto borders = view->query(mainSelector_);
  if (maximized_) {
    borders.hide();
  } else {
    borders.show(true);
  }
}

// While an edge's overshoot is positive the cursor only pays it off; a step that pays it off is
// not applied to the edge.
void HtmlResizeWindowStrategy::TopEdge(Math::RECT& rect, int dy) {
  if (overshootY_ > 0) {
    overshootY_ += dy;
    return;
  }
  rect.top += dy;
  if (rect.bottom - rect.top < minHeight_) {
    overshootY_ += minHeight_ - (rect.bottom - rect.top);
    rect.top = rect.bottom - minHeight_;
  }
}

void HtmlResizeWindowStrategy::BottomEdge(Math::RECT& rect, int dy) {
  if (overshootY_ > 0) {
    overshootY_ -= dy;
    return;
  }
  rect.bottom += dy;
  if (rect.bottom - rect.top < minHeight_) {
    overshootY_ += rect.top + minHeight_ - rect.bottom;
    rect.bottom = rect.top + minHeight_;
  }
}

void HtmlResizeWindowStrategy::LeftEdge(Math::RECT& rect, int dx) {
  if (overshootX_ > 0) {
    overshootX_ += dx;
    return;
  }
  rect.left += dx;
  if (rect.right - rect.left < minWidth_) {
    overshootX_ += minWidth_ - (rect.right - rect.left);
    rect.left = rect.right - minWidth_;
  }
}

void HtmlResizeWindowStrategy::RightEdge(Math::RECT& rect, int dx) {
  if (overshootX_ > 0) {
    overshootX_ -= dx;
    return;
  }
  rect.right += dx;
  if (rect.right - rect.left < minWidth_) {
    overshootX_ += rect.left + minWidth_ - rect.right;
    rect.right = rect.left + minWidth_;
  }
}

void HtmlResizeWindowStrategy::NWResize(Math::RECT& rect, int dx, int dy) {
  TopEdge(rect, dy);
  LeftEdge(rect, dx);
}
void HtmlResizeWindowStrategy::NEResize(Math::RECT& rect, int dx, int dy) {
  TopEdge(rect, dy);
  RightEdge(rect, dx);
}
void HtmlResizeWindowStrategy::SEResize(Math::RECT& rect, int dx, int dy) {
  BottomEdge(rect, dy);
  RightEdge(rect, dx);
}
void HtmlResizeWindowStrategy::SWResize(Math::RECT& rect, int dx, int dy) {
  BottomEdge(rect, dy);
  LeftEdge(rect, dx);
}
void HtmlResizeWindowStrategy::NResize(Math::RECT& rect, int, int dy) { TopEdge(rect, dy); }
void HtmlResizeWindowStrategy::EResize(Math::RECT& rect, int dx, int) { RightEdge(rect, dx); }
void HtmlResizeWindowStrategy::SResize(Math::RECT& rect, int, int dy) { BottomEdge(rect, dy); }
void HtmlResizeWindowStrategy::WResize(Math::RECT& rect, int dx, int) { LeftEdge(rect, dx); }

}  // namespace Panekit
