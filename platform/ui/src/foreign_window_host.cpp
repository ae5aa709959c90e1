#include "platform/ui/foreign_window_host.h"

#include <QtCore/QEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>
#include <cstdlib>

#include "platform/ui/window.h"
#include "x11_connection.h"

namespace Platform::Ui {

namespace {

#ifdef KELO_HAVE_XCB
// XEmbed's messages from the embedder (version 0).
enum XEmbedMessage : std::uint32_t {
  EmbeddedNotify = 0,
  WindowActivate = 1,
  WindowDeactivate = 2,
  FocusIn = 4,
  FocusOut = 5
};

void SendXEmbed(NativeWindowId to, XEmbedMessage message, std::uint32_t data1 = 0) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  static xcb_atom_t atom = [connection] {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 7, "_XEMBED"), nullptr);
    const xcb_atom_t value = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return value;
  }();
  if (atom == XCB_ATOM_NONE) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = to.value;
  event.type = atom;
  event.data.data32[0] = XCB_CURRENT_TIME;
  event.data.data32[1] = message;
  event.data.data32[3] = data1;
  xcb_send_event(connection, 0, to.value, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}
#endif

// Tells the foreign window when the host gains or loses the focus.
class FocusRelay : public QObject {
 public:
  FocusRelay(QObject* parent, NativeWindowId foreign) : QObject(parent), foreign_(foreign) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
#ifdef KELO_HAVE_XCB
    switch (event->type()) {
      case QEvent::WindowActivate: SendXEmbed(foreign_, WindowActivate); break;
      case QEvent::WindowDeactivate: SendXEmbed(foreign_, WindowDeactivate); break;
      case QEvent::FocusIn: SendXEmbed(foreign_, FocusIn); break;
      case QEvent::FocusOut: SendXEmbed(foreign_, FocusOut); break;
      default: break;
    }
#endif
    return QObject::eventFilter(watched, event);
  }

 private:
  NativeWindowId foreign_;
};

}  // namespace

struct ForeignWindowHost::Impl {
  NativeWindowId foreign;
  QWindow* window = nullptr;  // the stand-in for the foreign window
  QWidget* container = nullptr;  // owned by the host's widget
};

ForeignWindowHost::ForeignWindowHost(Window& host, NativeWindowId foreign) : impl_(std::make_unique<Impl>()) {
  auto* widget = static_cast<QWidget*>(host.NativeWidget());
  if (!widget || !NativeWindowId::OnX11() || !NativeWindowId::Exists(foreign)) return;
  impl_->foreign = foreign;
  impl_->window = QWindow::fromWinId(foreign.value);
  if (!impl_->window) return;
  KeepOnExit(foreign);
  impl_->container = QWidget::createWindowContainer(impl_->window, widget);
  impl_->container->setFocusPolicy(Qt::StrongFocus);
  auto* layout = widget->layout();
  if (!layout) {
    layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(impl_->container);
  impl_->container->installEventFilter(new FocusRelay(impl_->container, foreign));
  impl_->container->show();
#ifdef KELO_HAVE_XCB
  SendXEmbed(foreign, EmbeddedNotify, NativeWindowId::Of(host).value);
  if (widget->isActiveWindow()) SendXEmbed(foreign, WindowActivate);
#endif
}

ForeignWindowHost::~ForeignWindowHost() {
  if (!impl_->window) return;
  // Back to the root, unmapped: the other process still owns the window and decides what follows.
  if (NativeWindowId::Exists(impl_->foreign)) {
    impl_->window->hide();
    impl_->window->setParent(nullptr);
  }
  delete impl_->container;  // deletes the stand-in, never the foreign window
}

bool ForeignWindowHost::IsEmbedded() const { return impl_->container != nullptr; }

bool ForeignWindowHost::KeepOnExit(NativeWindowId foreign) {
#ifdef KELO_HAVE_XCB
  xcb_connection_t* connection = X11Connection();
  if (!connection || foreign.IsNull()) return false;
  xcb_change_save_set(connection, XCB_SET_MODE_INSERT, foreign.value);
  xcb_flush(connection);
  return true;
#else
  (void)foreign;
  return false;
#endif
}

void ForeignWindowHost::Release(NativeWindowId foreign) {
#ifdef KELO_HAVE_XCB
  xcb_connection_t* connection = X11Connection();
  if (!connection || !NativeWindowId::Exists(foreign)) return;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return;
  xcb_unmap_window(connection, foreign.value);
  xcb_reparent_window(connection, foreign.value, screen->root, 0, 0);
  xcb_change_save_set(connection, XCB_SET_MODE_DELETE, foreign.value);
  xcb_flush(connection);
#else
  (void)foreign;
#endif
}

}  // namespace Platform::Ui
