#include "panekit/host/html_resize_window_strategy2.h"

#include <cctype>
#include <climits>
#include <optional>
#include <string>

#include "panekit/view/window_messages.h"
#include "platform/ui/surface_window.h"
#include "window_geometry.h"

namespace Panekit {

namespace {

// The leading decimal digits of a style value ("800px" is 800); 0 without any.
int LeadingNumber(const std::string& value) {
  long long number = 0;
  for (char c : value) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) break;
    number = number * 10 + (c - '0');
    if (number > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(number);
}

// Reads both limits from `element`; whether it carried either.
bool ReadLimits(const Engine::HtmlDocument& page, Engine::ElementId element, int& width, int& height) {
  const std::optional<std::string> w = page.Style(element, "max-width");
  const std::optional<std::string> h = page.Style(element, "max-height");
  if (w) width = LeadingNumber(*w);
  if (h) height = LeadingNumber(*h);
  return w.has_value() || h.has_value();
}

}  // namespace

bool HtmlResizeWindowStrategy2::InitializeComplete(WindowHandle window) {
  if (window == nullptr) return false;
  minWidth_ = WindowGeometry::MinWidth(window);
  minHeight_ = WindowGeometry::MinHeight(window, minWidth_);
  if (const auto page = WindowGeometry::Page(window)) {
    const Engine::ElementId root = page->Root();
    if (root != Engine::kNoElement && !ReadLimits(*page, root, maxWidth_, maxHeight_)) {
      const auto bodies = page->Select(root, "body");
      if (!bodies.empty()) ReadLimits(*page, bodies.front(), maxWidth_, maxHeight_);
    }
  }
  // The window system runs the size loop: the limits are the window's own.
  if (auto* surface = WindowGeometry::Surface(window)) {
    surface->SetMinimumSize(minWidth_, minHeight_);
    surface->SetMaximumSize(maxWidth_ > 0 ? maxWidth_ : INT_MAX, maxHeight_ > 0 ? maxHeight_ : INT_MAX);
  }
  return false;
}

MessageResult HtmlResizeWindowStrategy2::DispatchWindowMessage(WindowHandle window, MessageCode message, MessageWParam,
                                                               MessageLParam lParam, int* handled) {
  switch (message) {
    case Message::NcHitTest: return OnNcHitTest(window, lParam, handled);
    case Message::NcCalcSize:
      // No frame: the whole window is client area.
      if (handled != nullptr) *handled = 1;
      return 0;
    default: return 0;
  }
}

MessageResult HtmlResizeWindowStrategy2::OnNcHitTest(WindowHandle window, MessageLParam lParam, int* handled) {
  if (window == nullptr) return HitTest::Client;
  const Math::RECT client = window->ClientRect();
  const Math::RECT inner{client.left + kBorder, client.top + kBorder, client.right - kBorder, client.bottom - kBorder};
  int x = 0, y = 0;
  WindowGeometry::ScreenToClient(window, lParam, x, y);
  if (x < client.left || x >= client.right || y < client.top || y >= client.bottom) return HitTest::Client;
  const bool top = y<inner.top, bottom = y> inner.bottom, left = x<inner.left, right = x> inner.right;
  MessageResult area = HitTest::Client;
  if (top && left) {
    area = HitTest::TopLeft;
  } else if (top && right) {
    area = HitTest::TopRight;
  } else if (bottom && left) {
    area = HitTest::BottomLeft;
  } else if (bottom && right) {
    area = HitTest::BottomRight;
  } else if (left) {
    area = HitTest::Left;
  } else if (right) {
    area = HitTest::Right;
  } else if (top) {
    area = HitTest::Top;
  } else if (bottom) {
    area = HitTest::Bottom;
  }
  if (area != HitTest::Client && handled != nullptr) *handled = 1;
  return area;
}

}  // namespace Panekit
