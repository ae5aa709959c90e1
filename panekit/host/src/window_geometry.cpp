#include "window_geometry.h"

#include "panekit/engine/html_document.h"
#include "panekit/view/html_view.h"
#include "panekit/view/window_messages.h"
#include "platform/ui/surface_window.h"

namespace Panekit::WindowGeometry {

Math::RECT WindowRect(WindowHandle window) {
  if (window == nullptr) return {0, 0, 0, 0};
  if (auto* surface = Surface(window); surface != nullptr && !surface->IsChild()) return surface->Geometry();
  return window->ScreenRect();
}

void ScreenToClient(WindowHandle window, MessageLParam lParam, int& x, int& y) {
  const Math::RECT at = WindowRect(window);
  x = Message::PointX(lParam) - at.left;
  y = Message::PointY(lParam) - at.top;
}

Platform::Ui::SurfaceWindow* Surface(WindowHandle window) { return dynamic_cast<Platform::Ui::SurfaceWindow*>(window); }

std::shared_ptr<Engine::HtmlDocument> Page(WindowHandle window) {
  HtmlView* view = HtmlView::FromWindow(window);
  return view != nullptr ? view->PageDocument() : nullptr;
}

Engine::ElementId ElementAt(WindowHandle window, int x, int y) {
  const auto page = Page(window);
  return page ? page->ElementAt(x, y) : Engine::kNoElement;
}

bool Matches(WindowHandle window, Engine::ElementId element, const char* selector) {
  const auto page = Page(window);
  return page && element != Engine::kNoElement && page->Matches(element, selector);
}

int MinWidth(WindowHandle window) {
  HtmlView* view = HtmlView::FromWindow(window);
  return view != nullptr ? view->PageMinWidth() : 0;
}

int MinHeight(WindowHandle window, int width) {
  HtmlView* view = HtmlView::FromWindow(window);
  return view != nullptr ? view->PageMinHeight(width) : 0;
}

}  // namespace Panekit::WindowGeometry
