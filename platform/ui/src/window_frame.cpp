#include "platform/ui/window_frame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#include "platform/ui/native_window_id.h"
#include "x11_connection.h"

namespace Platform::Ui {

namespace {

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

bool HasApplicationStyleSheet() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  return app && !app->styleSheet().isEmpty();
}

}  // namespace Platform::Ui
