#include "platform/ui/window_frame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/ui/native_window_id.h"
#include "x11_connection.h"

namespace Platform::Ui {

namespace {

// The palette of the program's start, given back by the default theme (GUI thread only).
std::optional<QPalette> startPalette;
ColorTheme currentTheme = ColorTheme::Default;

struct ThemeColors {
  QRgb window, base, alternateBase, button, text, disabledText, highlight, highlightedText, link;
};

QPalette MakePalette(const ThemeColors& c) {
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(c.window));
  palette.setColor(QPalette::WindowText, QColor(c.text));
  palette.setColor(QPalette::Base, QColor(c.base));
  palette.setColor(QPalette::AlternateBase, QColor(c.alternateBase));
  palette.setColor(QPalette::Button, QColor(c.button));
  palette.setColor(QPalette::ButtonText, QColor(c.text));
  palette.setColor(QPalette::Text, QColor(c.text));
  palette.setColor(QPalette::ToolTipBase, QColor(c.base));
  palette.setColor(QPalette::ToolTipText, QColor(c.text));
  palette.setColor(QPalette::PlaceholderText, QColor(c.disabledText));
  palette.setColor(QPalette::Highlight, QColor(c.highlight));
  palette.setColor(QPalette::HighlightedText, QColor(c.highlightedText));
  palette.setColor(QPalette::Link, QColor(c.link));
  palette.setColor(QPalette::BrightText, QColor(0xFF, 0x40, 0x40));
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    palette.setColor(QPalette::Disabled, role, QColor(c.disabledText));
  // The 3-D shades follow the button colour, as the toolkit derives them.
  const QColor button(c.button);
  palette.setColor(QPalette::Light, button.lighter(150));
  palette.setColor(QPalette::Midlight, button.lighter(125));
  palette.setColor(QPalette::Mid, button.darker(150));
  palette.setColor(QPalette::Dark, button.darker(200));
  palette.setColor(QPalette::Shadow, QColor(Qt::black));
  return palette;
}

QPalette ThemePalette(ColorTheme theme) {
  switch (theme) {
    case ColorTheme::White:
      return MakePalette(
          {0xFFFFFFFF, 0xFFFFFFFF, 0xFFF5F5F5, 0xFFF3F3F3, 0xFF000000, 0xFF8C8C8C, 0xFF3D7BD6, 0xFFFFFFFF, 0xFF1A5FB4});
    case ColorTheme::Red:
      return MakePalette(
          {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFBF3F3, 0xFFF6EEEE, 0xFF000000, 0xFF8C8C8C, 0xFFC42B1C, 0xFFFFFFFF, 0xFFA4262C});
    case ColorTheme::Black:
      return MakePalette(
          {0xFF2D2D30, 0xFF1E1E1E, 0xFF262629, 0xFF3C3C3F, 0xFFF0F0F0, 0xFF7A7A7A, 0xFF3D7BD6, 0xFFFFFFFF, 0xFF8AB4F8});
    case ColorTheme::Default: break;
  }
  return startPalette.value_or(QApplication::palette());
}

Math::RECT ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

#ifdef KELO_HAVE_XCB
xcb_atom_t FrontAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// Whether a window manager that follows the desktop conventions runs.
bool FrontManagerRuns(xcb_connection_t* connection, xcb_window_t root) {
  const xcb_atom_t check = FrontAtom(connection, "_NET_SUPPORTING_WM_CHECK");
  if (check == XCB_ATOM_NONE) return false;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
  if (reply == nullptr) return false;
  const bool present = xcb_get_property_value_length(reply) > 0;
  std::free(reply);
  return present;
}
#endif

}  // namespace

Math::RECT WindowFrame(const Window& window) {
  const auto* widget = static_cast<const QWidget*>(window.NativeWidget());
  return ToRect(widget->window()->frameGeometry());
}

void BringToFront(Window& window) {
  auto* widget = static_cast<QWidget*>(window.NativeWidget());
  if (widget == nullptr) return;
  QWidget* top = widget->window();
  if (top->isMinimized()) top->showNormal();
  top->raise();
  top->activateWindow();
#ifdef KELO_HAVE_XCB
  // A window not shown cannot take the focus.
  if (!top->isVisible()) return;
  const NativeWindowId id = NativeWindowId::Of(window);
  xcb_connection_t* connection = NativeWindowId::OnX11() ? X11Connection() : nullptr;
  if (connection == nullptr || id.IsNull()) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  if (FrontManagerRuns(connection, root)) {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id.value;
    event.type = FrontAtom(connection, "_NET_ACTIVE_WINDOW");
    // Source 2: on the user's behalf, which a manager's focus-stealing guard lets through.
    event.data.data32[0] = 2;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
  } else {
    // The toolkit's own request carries its last event's time, which an older focus change beats.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id.value, XCB_CURRENT_TIME);
  }
  xcb_flush(connection);
#endif
}

bool StartWindowMove(Window& window) {
  QWindow* handle = static_cast<QWidget*>(window.NativeWidget())->window()->windowHandle();
  return handle && handle->startSystemMove();
}

Math::RECT DesktopRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? ToRect(screen->geometry()) : Math::RECT{};
}

void SetApplicationStyleSheet(const std::string& styleSheet) {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    app->setStyleSheet(QString::fromStdString(styleSheet));
  }
}

void SetApplicationColorTheme(ColorTheme theme) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || theme == currentTheme) return;
  // Kept before the first change, so that the default theme draws exactly as the start did.
  if (!startPalette) startPalette = QApplication::palette();
  QApplication::setPalette(ThemePalette(theme));
  currentTheme = theme;
  // Windows that paint fixed colours beside the palette's redraw too.
  for (QWidget* widget : QApplication::allWidgets()) widget->update();
}

ColorTheme GetApplicationColorTheme() { return currentTheme; }

bool HasApplicationStyleSheet() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  return app && !app->styleSheet().isEmpty();
}

}  // namespace Platform::Ui
