#include "platform/ui/foreign_modal_host.h"

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foreign_modal_placement.h"
#include "platform/ui/native_window_id.h"
#include "platform/ui/window.h"
#include "x11_connection.h"

namespace Platform::Ui {

namespace {

QPointer<QWidget> followed;
// The host window a modal was put into, as a property of the modal's widget.
constexpr char kPlacedIn[] = "kelo_foreign_host";
// The modals shown in a host now, innermost last.
std::vector<QPointer<QWidget>> shown;

// The host tells the followed window that it has the focus (XEmbed) whenever its own window gains
// it, and the toolkit would then hand the keyboard to the followed window, which the modal blocks:
// while a modal is shown in the host, those messages are not taken up.
class HostFocusFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef KELO_HAVE_XCB
    if (type != "xcb_generic_event_t" || !followed) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (client->format != 32 || client->type != XEmbedAtom() || client->window != followed->window()->winId())
      return false;
    std::erase_if(shown, [](const QPointer<QWidget>& modal) { return !modal || !modal->isVisible(); });
    // XEmbed's window-activate and focus-in.
    const std::uint32_t xembed = client->data.data32[1];
    return !shown.empty() && (xembed == 1 || xembed == 4);
#else
    (void)type;
    (void)message;
    return false;
#endif
  }

 private:
#ifdef KELO_HAVE_XCB
  static xcb_atom_t XEmbedAtom() {
    static const xcb_atom_t atom = [] {
      xcb_connection_t* connection = X11Connection();
      if (!connection) return static_cast<xcb_atom_t>(XCB_ATOM_NONE);
      xcb_intern_atom_reply_t* reply =
          xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 7, "_XEMBED"), nullptr);
      const xcb_atom_t value = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
      std::free(reply);
      return value;
    }();
    return atom;
  }
#endif
};

void KeepFocusOnModal() {
  static HostFocusFilter* filter = nullptr;
  if (filter || !qGuiApp) return;
  filter = new HostFocusFilter;
  qGuiApp->installNativeEventFilter(filter);
}

#ifdef KELO_HAVE_XCB
// Whether the window manager manages `window` as a program's top-level window: it carries WM_STATE
// in the normal or iconic state (a withdrawn window is no longer managed).
bool IsManagedTopLevel(xcb_connection_t* connection, xcb_window_t window) {
  static const xcb_atom_t wmState = [connection] {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 8, "WM_STATE"), nullptr);
    const xcb_atom_t value = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return value;
  }();
  if (wmState == XCB_ATOM_NONE) return false;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 1), nullptr);
  if (!reply) return false;
  bool managed = false;
  if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
    const std::uint32_t state = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    managed = state == 1 || state == 3;  // NormalState, IconicState
  }
  std::free(reply);
  return managed;
}
#endif

// The window of another program that holds `id`, when `id` is embedded in one: the first
// ancestor the window manager manages as a top-level, or, without a window manager, the child of
// the root on the way up. None when `id` is a top-level window itself, also one a reparenting
// window manager has put into its frame: modals then open on their own, since placed inside the
// manager's frame they would be taken out again by the manager, in the wrong place, or lie under
// the frame's own windows.
NativeWindowId ForeignTopLevelOf(NativeWindowId id) {
#ifdef KELO_HAVE_XCB
  xcb_connection_t* connection = X11Connection();
  if (!connection || id.IsNull()) return {};
  const xcb_window_t start = id.value;
  NativeWindowId below{};
  // Nesting is shallow (a host's container and a manager's frame at most); the bound only guards
  // against a broken tree.
  for (int depth = 0; depth < 16; ++depth) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, id.value), nullptr);
    if (!tree) return {};
    const xcb_window_t parent = tree->parent;
    const xcb_window_t root = tree->root;
    std::free(tree);
    if (parent == root || parent == XCB_WINDOW_NONE) {
      // A managed window of its own under a manager's frame (or straight under the root) is no guest.
      if (IsManagedTopLevel(connection, start)) return {};
      return below;
    }
    below = NativeWindowId{parent};
    if (IsManagedTopLevel(connection, parent)) return below;
    id = below;
  }
  return {};
#else
  (void)id;
  return {};
#endif
}

// Centres the modal in the host each time it shows (its size is known only then) and gives it the
// keyboard: no window manager hands the focus to a window inside another program's.
class CentreInHost : public QObject {
 public:
  explicit CentreInHost(QWidget* top) : QObject(top) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      std::erase(shown, QPointer<QWidget>(static_cast<QWidget*>(watched)));
    } else if (event->type() == QEvent::Show) {
      auto* top = static_cast<QWidget*>(watched);
      shown.emplace_back(top);
      int width = 0;
      int height = 0;
      const NativeWindowId host{top->property(kPlacedIn).toUInt()};
      if (NativeWindowId::Exists(host, &width, &height)) {
        top->move(std::max(0, (width - top->width()) / 2), std::max(0, (height - top->height()) / 2));
      }
      top->activateWindow();
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void ForeignModalHost::Follow(Window* window) {
  followed = window ? static_cast<QWidget*>(window->NativeWidget()) : nullptr;
}

void PlaceInForeignHost(QWidget& top) {
#ifdef KELO_HAVE_XCB
  xcb_connection_t* connection = X11Connection();
  if (!connection || (followed && &top == followed->window())) return;
  const NativeWindowId host =
      followed ? ForeignTopLevelOf(NativeWindowId{static_cast<std::uint32_t>(followed->window()->winId())})
               : NativeWindowId{};
  if (host.IsNull() || !NativeWindowId::Exists(host)) {
    // A modal placed in a host before opens on its own again.
    if (top.property(kPlacedIn).toUInt() != 0) {
      const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
      if (screen) xcb_reparent_window(connection, static_cast<xcb_window_t>(top.winId()), screen->root, 0, 0);
      xcb_flush(connection);
      top.setProperty(kPlacedIn, 0u);
    }
    return;
  }
  if (top.property(kPlacedIn).toUInt() == host.value) return;
  // Moved by the X server alone: to the toolkit the modal stays a window of its own, so that its
  // modality does not count the host's window as one it blocks (nor hand the focus away from it).
  const auto window = static_cast<xcb_window_t>(top.winId());
  xcb_reparent_window(connection, window, host.value, 0, 0);
  xcb_flush(connection);
  KeepFocusOnModal();
  if (!top.property(kPlacedIn).isValid()) top.installEventFilter(new CentreInHost(&top));
  top.setProperty(kPlacedIn, host.value);
#else
  (void)top;
#endif
}

}  // namespace Platform::Ui
