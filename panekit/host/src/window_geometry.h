#pragma once
// What the strategies ask of a view's window: its place on the desktop, the point of a message in
// client coordinates, and the page it shows.

#include <memory>

#include "common/math/win_rect.h"
#include "panekit/engine/html_document.h"
#include "panekit/interfaces/framework_types.h"

namespace Platform::Ui {
class SurfaceWindow;
}

namespace Panekit::WindowGeometry {

// The window's rectangle in desktop pixels; empty for null.
Math::RECT WindowRect(WindowHandle window);
// The screen point of a message's long parameter, in client coordinates.
void ScreenToClient(WindowHandle window, MessageLParam lParam, int& x, int& y);
// The window as a view window; null when it is none.
Platform::Ui::SurfaceWindow* Surface(WindowHandle window);
// The page the window shows; null when none.
std::shared_ptr<Engine::HtmlDocument> Page(WindowHandle window);
// The element under the client point; none without one.
Engine::ElementId ElementAt(WindowHandle window, int x, int y);
// Whether the element itself matches.
bool Matches(WindowHandle window, Engine::ElementId element, const char* selector);
// The page's narrowest layout and its height at that width (0 without a page).
int MinWidth(WindowHandle window);
int MinHeight(WindowHandle window, int width);

}  // namespace Panekit::WindowGeometry
