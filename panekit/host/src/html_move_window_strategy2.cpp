#include "panekit/host/html_move_window_strategy2.h"

#include "panekit/view/window_messages.h"
#include "window_geometry.h"

namespace Panekit {

HtmlMoveWindowStrategy2::HtmlMoveWindowStrategy2(bool transparent, bool showSystemMenu)
    : transparent_(transparent), showSystemMenu_(showSystemMenu) {}

MessageResult HtmlMoveWindowStrategy2::DispatchWindowMessage(WindowHandle window, MessageCode message, MessageWParam,
                                                             MessageLParam lParam, int* handled) {
  if (message == Message::NcHitTest) return OnNcHitTest(window, lParam, handled);
  return 0;
}

MessageResult HtmlMoveWindowStrategy2::OnNcHitTest(WindowHandle window, MessageLParam lParam, int* handled) {
  int x = 0, y = 0;
  WindowGeometry::ScreenToClient(window, lParam, x, y);
  const Engine::ElementId element = WindowGeometry::ElementAt(window, x, y);
  // The innermost element: a caption area's own children are no caption unless marked too.
  if (!WindowGeometry::Matches(window, element, "[caption-area]")) return HitTest::Client;
  if (handled != nullptr) *handled = 1;
  return transparent_ ? HitTest::Transparent : HitTest::Caption;
}

}  // namespace Panekit
