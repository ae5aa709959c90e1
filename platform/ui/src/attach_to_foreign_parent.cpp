#include "platform/ui/attach_to_foreign_parent.h"

#include <QtGui/QWindow>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/ui/window.h"
#include "x11_connection.h"

namespace Platform::Ui {

namespace {

QWidget* TopLevel(Window& window) {
  auto* widget = static_cast<QWidget*>(window.NativeWidget());
  return widget ? widget->window() : nullptr;
}

// The X11 parent of `id` when it is not the root: a host that embedded the window itself.
NativeWindowId ParentOf(NativeWindowId id) {
#ifdef KELO_HAVE_XCB
  xcb_connection_t* connection = X11Connection();
  if (!connection || id.IsNull()) return {};
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, id.value), nullptr);
  if (!tree) return {};
  const NativeWindowId parent{tree->parent != tree->root ? tree->parent : 0u};
  std::free(tree);
  return parent;
#else
  (void)id;
  return {};
#endif
}

}  // namespace

bool AttachToForeignParent(Window& window, NativeWindowId parent) {
  QWidget* top = TopLevel(window);
  int width = 0;
  int height = 0;
  if (!top || !NativeWindowId::OnX11() || !NativeWindowId::Exists(parent, &width, &height)) return false;
  top->winId();
  QWindow* handle = top->windowHandle();
  if (!handle) return false;
  // The stand-in for the host's window lives as long as our window; it never destroys the host's.
  QWindow* host = QWindow::fromWinId(parent.value);
  if (!host) return false;
  QObject::connect(top, &QObject::destroyed, host, [host] { host->deleteLater(); });
  handle->setFlags(handle->flags() | Qt::FramelessWindowHint);
  handle->setParent(host);
  top->setGeometry(0, 0, width, height);
  return true;
}

bool HasForeignParent(Window& window) {
  QWidget* top = TopLevel(window);
  return top && !ParentOf(NativeWindowId::Of(window)).IsNull();
}

bool ShowFillingParent(Window& window) {
  QWidget* top = TopLevel(window);
  if (!top) return false;
  const bool wasVisible = top->isVisible();
  const NativeWindowId parent = ParentOf(NativeWindowId::Of(window));
  int width = 0;
  int height = 0;
  if (!parent.IsNull() && NativeWindowId::Exists(parent, &width, &height)) {
    top->setGeometry(0, 0, width, height);
    top->show();
  } else {
    top->showMaximized();
  }
  return wasVisible;
}

void MoveToOrigin(Window& window, int width, int height) {
  if (QWidget* top = TopLevel(window)) top->setGeometry(0, 0, std::max(width, 1), std::max(height, 1));
}

}  // namespace Platform::Ui
