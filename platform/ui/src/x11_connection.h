#pragma once
// The X server connection of the application, for the few requests the toolkit does not make for
// us; null off X11 or without libxcb.

#ifdef KELO_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QtGui/QGuiApplication>

namespace Platform::Ui {

inline xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace Platform::Ui
#endif
