#include "platform/ui/native_window_id.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>
#include <cstdlib>

#include "platform/ui/window.h"
#include "x11_connection.h"

namespace Platform::Ui {

bool NativeWindowId::OnX11() {
#ifdef KELO_HAVE_XCB
  return qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb") && X11Connection() != nullptr;
#else
  return false;
#endif
}

NativeWindowId NativeWindowId::Of(Window& window) {
  auto* widget = static_cast<QWidget*>(window.NativeWidget());
  if (!widget || !OnX11()) return {};
  return {static_cast<std::uint32_t>(widget->window()->winId())};
}

bool NativeWindowId::Exists(NativeWindowId id, int* width, int* height) {
#ifdef KELO_HAVE_XCB
  xcb_connection_t* connection = X11Connection();
  if (id.IsNull() || !connection) return false;
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id.value), nullptr);
  if (!geometry) return false;
  if (width) *width = geometry->width;
  if (height) *height = geometry->height;
  std::free(geometry);
  return true;
#else
  (void)id;
  (void)width;
  (void)height;
  return false;
#endif
}

}  // namespace Platform::Ui
