#include "platform/ui/docking_pane_host.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDataStream>
#include <QDockWidget>
#include <QFrame>
#include <QIODevice>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "icon_store.h"
#include "platform/ui/icon_list.h"
#include "platform/ui/input_event.h"
#include "platform/ui/window.h"
#include "text.h"

namespace Platform::Ui {

namespace {

constexpr quint32 kLayoutMagic = 0x4B50444C;  // "KPDL"
// Version 2 adds the sizes the user dragged the panes to.
constexpr quint32 kLayoutVersion = 2;
constexpr int kEdgeWidth = 4;
constexpr int kSmallestExtent = 40;
constexpr int kLargestExtent = 4000;

// A window over a widget made here. Before its widget goes, the panes' contents are taken out,
// since they are their owners'.
class SideWindow : public Window {
 public:
  explicit SideWindow(QWidget* widget) { Attach(widget); }
  ~SideWindow() override {
    if (beforeDestroy) beforeDestroy();
  }
  std::function<void()> beforeDestroy;
};

// The body of an empty pane: it asks for the pane's size, so that an open pane starts that wide.
class PaneBody : public QWidget {
 public:
  explicit PaneBody(QSize hint) : hint_(hint) {}
  QSize sizeHint() const override { return hint_; }

 private:
  QSize hint_;
};

// The inner edge of a side's docked panes or of a slid-out pane: dragging it reports the distance
// from where the press was, in the direction that widens the pane.
class EdgeGrip : public QWidget {
 public:
  EdgeGrip(PaneHost::Side side, std::function<void()> pressed, std::function<void(int)> dragged)
      : side_(side), pressed_(std::move(pressed)), dragged_(std::move(dragged)) {
    const bool vertical = side == PaneHost::Side::Left || side == PaneHost::Side::Right;
    setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    if (vertical) {
      setFixedWidth(kEdgeWidth);
    } else {
      setFixedHeight(kEdgeWidth);
    }
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    start_ = event->globalPosition().toPoint();
    dragging_ = true;
    pressed_();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!dragging_) return;
    const QPoint moved = event->globalPosition().toPoint() - start_;
    switch (side_) {
      case PaneHost::Side::Left: dragged_(moved.x()); break;
      case PaneHost::Side::Right: dragged_(-moved.x()); break;
      case PaneHost::Side::Top: dragged_(moved.y()); break;
      case PaneHost::Side::Bottom: dragged_(-moved.y()); break;
    }
  }
  void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }

 private:
  PaneHost::Side side_;
  std::function<void()> pressed_;
  std::function<void(int)> dragged_;
  QPoint start_;
  bool dragging_ = false;
};

// Reports the moves, resizes and visibility changes of the widget it watches.
class GeometryWatch : public QObject {
 public:
  GeometryWatch(std::function<void()> changed, QObject* parent) : QObject(parent), changed_(std::move(changed)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide: changed_(); break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> changed_;
};

QWidget* WidgetOf(Window* window) { return window ? static_cast<QWidget*>(window->NativeWidget()) : nullptr; }

bool IsVertical(PaneHost::Side side) { return side == PaneHost::Side::Left || side == PaneHost::Side::Right; }

Qt::DockWidgetArea AreaOf(PaneHost::Side side) {
  switch (side) {
    case PaneHost::Side::Left: return Qt::LeftDockWidgetArea;
    case PaneHost::Side::Right: return Qt::RightDockWidgetArea;
    case PaneHost::Side::Top: return Qt::TopDockWidgetArea;
    case PaneHost::Side::Bottom: return Qt::BottomDockWidgetArea;
  }
  return Qt::LeftDockWidgetArea;
}

}  // namespace

struct DockingPaneHost::Impl {
  struct Pane {
    Side side = Side::Left;
    State state = State::Docked;
    QPointer<QDockWidget> dock;
    QPointer<QToolButton> tab;
    QPointer<QWidget> body;  // shown while the pane has no content
    Window* content = nullptr;
    // Null once the content's owner destroyed it.
    QPointer<QWidget> contentWidget;
    int width = 200;
    int height = 120;
  };
  struct Area {
    QPointer<QWidget> root;
    QPointer<QWidget> bar;
    QPointer<QMainWindow> docks;
    QPointer<QWidget> edge;
    // The width (height for top and bottom) the user dragged the docked panes to; 0: their own.
    int extent = 0;
    int dragStart = 0;
    std::unique_ptr<SideWindow> window;  // until the frame takes it
    SideWindow* guard = nullptr;  // valid while `root` lives
  };

  DockingPaneHost* host = nullptr;
  std::map<int, Pane> panes;
  std::array<Area, 4> areas;
  QPointer<QWidget> overlayParent;
  QPointer<QFrame> overlay;
  int slidOut = 0;
  // While the host itself shows and hides docks, their visibility reports are its own doing.
  int applying = 0;
  QMetaObject::Connection focusWatch;
  int overlayDragStart = 0;

  void ApplyExtent(Side side) {
    Area& area = AreaFor(side);
    if (!area.docks || area.extent <= 0) return;
    if (IsVertical(side)) {
      area.docks->setFixedWidth(area.extent);
    } else {
      area.docks->setFixedHeight(area.extent);
    }
  }

  void PlaceEdge(Side side) {
    Area& area = AreaFor(side);
    if (!area.edge || !area.docks) return;
    const QRect docked = area.docks->geometry();
    switch (side) {
      case Side::Left:
        area.edge->setGeometry(docked.right() + 1 - kEdgeWidth, docked.top(), kEdgeWidth, docked.height());
        break;
      case Side::Right: area.edge->setGeometry(docked.left(), docked.top(), kEdgeWidth, docked.height()); break;
      case Side::Top:
        area.edge->setGeometry(docked.left(), docked.bottom() + 1 - kEdgeWidth, docked.width(), kEdgeWidth);
        break;
      case Side::Bottom: area.edge->setGeometry(docked.left(), docked.top(), docked.width(), kEdgeWidth); break;
    }
    area.edge->setVisible(area.docks->isVisible());
    area.edge->raise();
  }

  void DragDocked(Side side, int by) {
    Area& area = AreaFor(side);
    area.extent = std::clamp(area.dragStart + by, kSmallestExtent, kLargestExtent);
    ApplyExtent(side);
  }

  Area& AreaFor(Side side) { return areas[static_cast<std::size_t>(side)]; }
  const Area& AreaFor(Side side) const { return areas[static_cast<std::size_t>(side)]; }

  void MakeArea(Side side) {
    Area& area = AreaFor(side);
    auto* root = new QWidget;
    auto* layout = new QBoxLayout(IsVertical(side) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget;
    auto* tabs = new QBoxLayout(IsVertical(side) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, bar);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(2);
    tabs->addStretch(1);
    auto* docks = new QMainWindow;
    auto* edge = new EdgeGrip(
        side,
        [this, side] {
          Area& dragged = AreaFor(side);
          if (dragged.docks) dragged.dragStart = IsVertical(side) ? dragged.docks->width() : dragged.docks->height();
        },
        [this, side](int by) { DragDocked(side, by); });
    edge->setObjectName("edge");
    docks->setWindowFlags(Qt::Widget);
    docks->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    docks->setCentralWidget(nullptr);
    // The bar stands at the outer edge.
    if (side == Side::Right || side == Side::Bottom) {
      layout->addWidget(docks, 1);
      layout->addWidget(bar);
    } else {
      layout->addWidget(bar);
      layout->addWidget(docks, 1);
    }
    bar->hide();
    // The edge lies over the docked panes' inner border, taking no room of its own; it follows
    // them as they move, grow and show.
    edge->setParent(root);
    edge->hide();
    docks->installEventFilter(new GeometryWatch([this, side] { PlaceEdge(side); }, docks));
    area.root = root;
    area.bar = bar;
    area.docks = docks;
    area.edge = edge;
    area.window = std::make_unique<SideWindow>(root);
    area.window->beforeDestroy = [this] { RescueContents(); };
    area.guard = area.window.get();
  }

  QWidget* ContentWidget(const Pane& pane) const { return pane.contentWidget.data(); }

  void RescueContents() {
    for (auto& [id, pane] : panes) {
      QWidget* content = ContentWidget(pane);
      if (!content) continue;
      content->hide();
      content->setParent(nullptr);
    }
  }

  // Moves the content into the dock (or out of every container when `into` is null).
  void PlaceContent(Pane& pane, QWidget* into) {
    QWidget* content = ContentWidget(pane);
    if (!content) return;
    if (into == pane.dock.data()) {
      if (pane.dock && pane.dock->widget() != content) pane.dock->setWidget(content);
      if (pane.body) pane.body->hide();
    } else if (into) {
      // Placed again (the slid-out pane re-sized): once in the layout is enough.
      if (content->parentWidget() != into) {
        content->setParent(into);
        // The content takes the height the title leaves; without a stretch the title's cell
        // took the spare height and the content sat at the foot of the pane.
        if (auto* box = qobject_cast<QBoxLayout*>(into->layout()))
          box->addWidget(content, 1);
        else
          into->layout()->addWidget(content);
      }
    } else {
      content->setParent(nullptr);
    }
    if (into) content->show();
  }

  void UpdateBar(Side side) {
    Area& area = AreaFor(side);
    if (!area.bar) return;
    bool any = false;
    for (auto& [id, pane] : panes) {
      if (pane.side != side || !pane.tab) continue;
      const bool shown = pane.state == State::Collapsed || pane.state == State::SlidOut;
      pane.tab->setVisible(shown);
      pane.tab->setChecked(pane.state == State::SlidOut);
      any = any || shown;
    }
    area.bar->setVisible(any);
    // The dock area takes no room while none of its panes is docked.
    bool docked = false;
    for (auto& [id, pane] : panes)
      if (pane.side == side && (pane.state == State::Docked || pane.state == State::Floating)) docked = true;
    if (area.docks) area.docks->setVisible(docked);
    PlaceEdge(side);
  }

  // Inside the slid-out pane, or in a window on top of the frame while it is out: a pop-up (a
  // drop-down's list), a dialog or a modal window, which its rows open.
  bool OwnedByOverlay(QWidget* widget) const {
    for (QWidget* at = widget; at; at = at->parentWidget())
      if (at == overlay) return true;
    QWidget* window = widget->window();
    if (!window || !overlay || window == overlay->window()) return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool || window->isModal() ||
           QApplication::activeModalWidget() == window || QApplication::activePopupWidget() == window;
  }

  // The focus went to `now`: a slid-out pane that does not own it goes back.
  void CheckSlidOutFocus(QWidget* now) {
    const int id = slidOut;
    if (id == 0 || !overlay || !overlay->isVisible()) return;
    if (OwnedByOverlay(now)) return;
    if (panes.at(id).tab == now) return;  // the tab's own click decides
    if (host->onSlidOutFocusLost) host->onSlidOutFocusLost(id);
  }

  void HideOverlay() {
    if (overlay) overlay->hide();
  }

  void EndSlideOut(int id) {
    if (slidOut != id) return;
    slidOut = 0;
    HideOverlay();
  }

  void SetState(int id, State state) {
    Pane& pane = panes.at(id);
    if (pane.state == State::SlidOut && state != State::SlidOut) {
      EndSlideOut(id);
      PlaceContent(pane, pane.dock);
    }
    pane.state = state;
    ++applying;
    if (pane.dock) {
      switch (state) {
        case State::Docked:
          pane.dock->setFloating(false);
          pane.dock->show();
          break;
        case State::Floating:
          pane.dock->setFloating(true);
          pane.dock->show();
          break;
        default: pane.dock->hide(); break;
      }
    }
    UpdateBar(pane.side);
    --applying;
  }
};

DockingPaneHost::DockingPaneHost() : impl_(std::make_unique<Impl>()) {
  impl_->host = this;
  for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom}) impl_->MakeArea(side);
  // A slid-out pane goes back when the focus moves to a window outside it. Its own drop-down lists
  // and the dialogs it opens take the focus for a while and give it back: the pane stays.
  // The focus going to no widget at all (between two windows, as a dialog closes and hands it
  // back, or to another program) moves nothing.
  impl_->focusWatch = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
    if (now) impl_->CheckSlidOutFocus(now);
  });
}

DockingPaneHost::~DockingPaneHost() {
  QObject::disconnect(impl_->focusWatch);
  // The contents are their owners': out of the docks before those go.
  impl_->RescueContents();
  for (Impl::Area& area : impl_->areas)
    if (area.root && area.guard) area.guard->beforeDestroy = nullptr;
  delete impl_->overlay.data();
}

std::unique_ptr<Window> DockingPaneHost::TakeSideWindow(Side side) { return std::move(impl_->AreaFor(side).window); }

void DockingPaneHost::SetOverlayParent(Window* frame) { impl_->overlayParent = WidgetOf(frame); }

void* DockingPaneHost::EdgeWidget(Side side) const {
  const auto slid = impl_->panes.find(impl_->slidOut);
  if (slid != impl_->panes.end() && slid->second.side == side && impl_->overlay && impl_->overlay->isVisible())
    return impl_->overlay->findChild<QWidget*>("edge", Qt::FindDirectChildrenOnly);
  const Impl::Area& area = impl_->AreaFor(side);
  return area.edge && area.edge->isVisible() ? area.edge.data() : nullptr;
}

int DockingPaneHost::GetDockedExtent(Side side) const {
  const Impl::Area& area = impl_->AreaFor(side);
  if (!area.docks || !area.docks->isVisible()) return 0;
  return IsVertical(side) ? area.docks->width() : area.docks->height();
}

void* DockingPaneHost::TabWidget(int id) const {
  const auto found = impl_->panes.find(id);
  return found == impl_->panes.end() ? nullptr : found->second.tab.data();
}

bool DockingPaneHost::CreatePane(int id, Side side, int width, int height) {
  if (impl_->panes.count(id)) return false;
  Impl::Area& area = impl_->AreaFor(side);
  if (!area.docks || !area.bar) return false;
  Impl::Pane pane;
  pane.side = side;
  pane.width = width;
  pane.height = height;
  pane.dock = new QDockWidget(area.docks);
  pane.dock->setObjectName(QString("pane-%1").arg(id));
  pane.dock->setAllowedAreas(AreaOf(side));
  pane.dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                         QDockWidget::DockWidgetClosable);
  pane.body = new PaneBody(QSize(width, height));
  pane.dock->setWidget(pane.body);
  area.docks->addDockWidget(AreaOf(side), pane.dock, IsVertical(side) ? Qt::Vertical : Qt::Horizontal);
  // The caption: the title and the pin, which collapses the pane into its side's bar.
  auto* caption = new QWidget;
  auto* row = new QHBoxLayout(caption);
  row->setContentsMargins(4, 1, 1, 1);
  auto* icon = new QLabel;
  icon->setObjectName("icon");
  icon->hide();
  row->addWidget(icon);
  auto* title = new QLabel;
  title->setObjectName("title");
  auto* pin = new QToolButton;
  pin->setObjectName("pin");
  pin->setAutoRaise(true);
  pin->setText(QStringLiteral("\u2013"));
  row->addWidget(title, 1);
  row->addWidget(pin);
  pane.dock->setTitleBarWidget(caption);
  QObject::connect(pin, &QToolButton::clicked, pin, [this, id] { Collapse(id); });
  pane.tab = new QToolButton;
  pane.tab->setCheckable(true);
  auto* tabs = static_cast<QBoxLayout*>(area.bar->layout());
  tabs->insertWidget(tabs->count() - 1, pane.tab);
  // Clicks, never hovering, open and close a collapsed pane.
  QObject::connect(pane.tab, &QToolButton::clicked, pane.tab, [this, id] {
    impl_->UpdateBar(impl_->panes.at(id).side);
    if (onTabClicked) onTabClicked(id);
  });
  // The pin collapses; the close box of a closable pane closes.
  QObject::connect(pane.dock, &QDockWidget::visibilityChanged, pane.dock, [this, id](bool visible) {
    if (impl_->applying > 0) return;
    Impl::Pane& p = impl_->panes.at(id);
    // Only a closable pane's close box hides a dock by itself; a hidden parent does not count.
    if (!visible && p.dock && p.dock->isHidden() && (p.dock->features() & QDockWidget::DockWidgetClosable) &&
        (p.state == State::Docked || p.state == State::Floating)) {
      p.state = State::Closed;
      impl_->UpdateBar(p.side);
    }
    if (visible && onShowing) onShowing(id);
  });
  impl_->panes.emplace(id, pane);
  impl_->UpdateBar(side);
  return true;
}

bool DockingPaneHost::HasPane(int id) const { return impl_->panes.count(id) != 0; }

void DockingPaneHost::SetTitle(int id, const std::wstring& title) {
  Impl::Pane& pane = impl_->panes.at(id);
  if (pane.dock) {
    pane.dock->setWindowTitle(ToQString(title));
    if (auto* label = pane.dock->findChild<QLabel*>("title")) label->setText(ToQString(title));
  }
  if (pane.tab) pane.tab->setText(ToQString(title));
}

void DockingPaneHost::SetClosable(int id, bool closable) {
  Impl::Pane& pane = impl_->panes.at(id);
  if (!pane.dock) return;
  auto features = pane.dock->features();
  features.setFlag(QDockWidget::DockWidgetClosable, closable);
  pane.dock->setFeatures(features);
}

PaneHost::State DockingPaneHost::GetState(int id) const {
  const auto found = impl_->panes.find(id);
  return found == impl_->panes.end() ? State::Closed : found->second.state;
}

void DockingPaneHost::Collapse(int id) { impl_->SetState(id, State::Collapsed); }

void DockingPaneHost::Dock(int id) { impl_->SetState(id, State::Docked); }

void DockingPaneHost::SetPaneSize(int id, int width, int height) {
  const auto found = impl_->panes.find(id);
  if (found == impl_->panes.end() || width < 1 || height < 1) return;
  found->second.width = width;
  found->second.height = height;
  if (impl_->slidOut == id && impl_->overlay && impl_->overlay->isVisible()) SlideOut(id, false);
}

void DockingPaneHost::SlideOut(int id, bool focus) {
  Impl::Pane& pane = impl_->panes.at(id);
  if (impl_->slidOut != 0 && impl_->slidOut != id) Collapse(impl_->slidOut);
  if (pane.state != State::Collapsed && pane.state != State::SlidOut) impl_->SetState(id, State::Collapsed);
  QWidget* parent = impl_->overlayParent ? impl_->overlayParent.data() : impl_->AreaFor(pane.side).root.data();
  if (!parent) return;
  if (!impl_->overlay || impl_->overlay->parentWidget() != parent) {
    delete impl_->overlay.data();
    impl_->overlay = new QFrame(parent);
    impl_->overlay->setObjectName("slid-out");
    impl_->overlay->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A panel of its own, also while the pane has no content yet.
    impl_->overlay->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(impl_->overlay);
    layout->setContentsMargins(1, 1, 1, 1);
    auto* title = new QLabel;
    title->setObjectName("title");
    title->setContentsMargins(4, 1, 1, 1);
    layout->addWidget(title, 0, Qt::AlignTop);
  }
  // The slid-out pane's inner edge, made for the side it slides from. Kept while it is dragged:
  // each step of the drag places the pane again.
  QWidget* edge = impl_->overlay->findChild<QWidget*>("edge", Qt::FindDirectChildrenOnly);
  if (edge && edge->property("side").toInt() != static_cast<int>(pane.side)) {
    edge->setObjectName(QString());
    edge->hide();
    edge->deleteLater();
    edge = nullptr;
  }
  if (!edge) {
    edge = new EdgeGrip(
        pane.side,
        [this] {
          const auto found = impl_->panes.find(impl_->slidOut);
          // From the width shown, which the docked panes may have widened.
          if (found != impl_->panes.end())
            impl_->overlayDragStart = IsVertical(found->second.side)
                                          ? (impl_->overlay ? impl_->overlay->width() : found->second.width)
                                          : found->second.height;
        },
        [this](int by) {
          const auto found = impl_->panes.find(impl_->slidOut);
          if (found == impl_->panes.end()) return;
          const int extent = std::clamp(impl_->overlayDragStart + by, kSmallestExtent, kLargestExtent);
          const bool vertical = IsVertical(found->second.side);
          SetPaneSize(impl_->slidOut, vertical ? extent : found->second.width,
                      vertical ? found->second.height : extent);
        });
    edge->setParent(impl_->overlay);
    edge->setObjectName("edge");
    edge->setProperty("side", static_cast<int>(pane.side));
  }
  if (auto* title = impl_->overlay->findChild<QLabel*>("title", Qt::FindDirectChildrenOnly))
    title->setText(pane.dock ? pane.dock->windowTitle() : QString());
  if (onShowing) onShowing(id);
  impl_->PlaceContent(pane, impl_->overlay);
  // Beside the side's bar, over the frame.
  QWidget* bar = impl_->AreaFor(pane.side).bar;
  QRect rect;
  const QRect area = parent->rect();
  const QPoint barAt = bar && bar->isVisible() ? bar->mapTo(parent->window(), QPoint(0, 0)) : QPoint(0, 0);
  const QPoint origin = parent->mapTo(parent->window(), QPoint(0, 0));
  const int barX = barAt.x() - origin.x();
  const int barY = barAt.y() - origin.y();
  // A side pane spans its own side's height, so it never covers the bars above and below it.
  QWidget* root = impl_->AreaFor(pane.side).root;
  int top = 0;
  int height = area.height();
  if (root && root->isVisible()) {
    top = root->mapTo(parent->window(), QPoint(0, 0)).y() - origin.y();
    height = root->height();
  }
  // Never narrower than the docked panes of its side, which would show through beside it, nor than
  // its content's rows (their buttons at the right end stay inside), as far as the frame has room.
  QMainWindow* docks = impl_->AreaFor(pane.side).docks;
  int width = docks && docks->isVisible() ? std::max(pane.width, docks->width()) : pane.width;
  if (QWidget* content = impl_->ContentWidget(pane); content && content->property(kRowsWidthProperty).isValid()) {
    const int margins = impl_->overlay->contentsMargins().left() + impl_->overlay->contentsMargins().right() + 2;
    width = std::max(width, std::min(content->property(kRowsWidthProperty).toInt() + margins, area.width() / 2));
  }
  switch (pane.side) {
    case Side::Left: rect = QRect(barX + (bar ? bar->width() : 0), top, width, height); break;
    case Side::Right: rect = QRect(barX - width, top, width, height); break;
    case Side::Top: rect = QRect(0, barY + (bar ? bar->height() : 0), area.width(), pane.height); break;
    case Side::Bottom: rect = QRect(0, barY - pane.height, area.width(), pane.height); break;
  }
  impl_->overlay->setGeometry(rect.intersected(area));
  const QRect inside = impl_->overlay->rect();
  switch (pane.side) {
    case Side::Left: edge->setGeometry(inside.right() + 1 - kEdgeWidth, 0, kEdgeWidth, inside.height()); break;
    case Side::Right: edge->setGeometry(0, 0, kEdgeWidth, inside.height()); break;
    case Side::Top: edge->setGeometry(0, inside.bottom() + 1 - kEdgeWidth, inside.width(), kEdgeWidth); break;
    case Side::Bottom: edge->setGeometry(0, 0, inside.width(), kEdgeWidth); break;
  }
  edge->show();
  edge->raise();
  impl_->overlay->show();
  impl_->overlay->raise();
  impl_->slidOut = id;
  pane.state = State::SlidOut;
  impl_->UpdateBar(pane.side);
  if (focus) {
    if (QWidget* content = impl_->ContentWidget(pane)) {
      content->setFocus();
    } else {
      impl_->overlay->setFocus();
    }
  }
}

void DockingPaneHost::Show(int id, bool focus) {
  Impl::Pane& pane = impl_->panes.at(id);
  if (onShowing) onShowing(id);
  if (pane.state == State::Closed) impl_->SetState(id, State::Docked);
  if (pane.state == State::Collapsed) {
    SlideOut(id, focus);
    return;
  }
  if (focus && impl_->ContentWidget(pane)) impl_->ContentWidget(pane)->setFocus();
}

void DockingPaneHost::Close(int id) { impl_->SetState(id, State::Closed); }

void DockingPaneHost::Attach(int id, Window* content) {
  Impl::Pane& pane = impl_->panes.at(id);
  if (pane.content == content && pane.contentWidget) return;
  if (QWidget* previous = impl_->ContentWidget(pane)) {
    previous->hide();
    previous->setParent(nullptr);
  }
  pane.content = content;
  pane.contentWidget = WidgetOf(content);
  if (!content) {
    if (pane.dock && pane.body) {
      pane.dock->setWidget(pane.body);
      pane.body->show();
    }
    return;
  }
  impl_->PlaceContent(pane, pane.state == State::SlidOut ? static_cast<QWidget*>(impl_->overlay.data())
                                                         : static_cast<QWidget*>(pane.dock.data()));
}

Window* DockingPaneHost::GetContent(int id) const {
  const Impl::Pane& pane = impl_->panes.at(id);
  return pane.contentWidget ? pane.content : nullptr;
}

std::vector<std::uint8_t> DockingPaneHost::SaveLayout() const {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << kLayoutMagic << kLayoutVersion << static_cast<quint32>(impl_->panes.size());
  for (const auto& [id, pane] : impl_->panes) {
    // A slid-out pane is a collapsed one that happens to be open.
    const State state = pane.state == State::SlidOut ? State::Collapsed : pane.state;
    out << static_cast<qint32>(id) << static_cast<quint8>(state) << static_cast<qint32>(pane.width)
        << static_cast<qint32>(pane.height);
  }
  for (const Impl::Area& area : impl_->areas) out << (area.docks ? area.docks->saveState() : QByteArray());
  for (const Impl::Area& area : impl_->areas) out << static_cast<qint32>(area.extent);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool DockingPaneHost::LoadLayout(const std::vector<std::uint8_t>& blob) {
  const QByteArray bytes(reinterpret_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.size()));
  QDataStream in(bytes);
  quint32 magic = 0;
  quint32 version = 0;
  quint32 count = 0;
  in >> magic >> version >> count;
  // A layout of the first version has no sizes: the panes keep theirs.
  if (in.status() != QDataStream::Ok || magic != kLayoutMagic || version < 1 || version > kLayoutVersion ||
      count != impl_->panes.size())
    return false;
  std::map<int, State> states;
  std::map<int, QSize> sizes;
  for (quint32 i = 0; i < count; ++i) {
    qint32 id = 0;
    quint8 state = 0;
    in >> id >> state;
    if (version >= 2) {
      qint32 width = 0, height = 0;
      in >> width >> height;
      if (width >= kSmallestExtent && width <= kLargestExtent && height >= kSmallestExtent && height <= kLargestExtent)
        sizes[id] = QSize(width, height);
    }
    if (in.status() != QDataStream::Ok || !impl_->panes.count(id) || state > static_cast<quint8>(State::Closed) ||
        state == static_cast<quint8>(State::SlidOut))
      return false;
    states[id] = static_cast<State>(state);
  }
  std::array<QByteArray, 4> docks;
  for (QByteArray& state : docks) in >> state;
  std::array<qint32, 4> extents{};
  if (version >= 2)
    for (qint32& extent : extents) in >> extent;
  if (in.status() != QDataStream::Ok || states.size() != impl_->panes.size()) return false;
  for (const auto& [id, size] : sizes) {
    impl_->panes.at(id).width = size.width();
    impl_->panes.at(id).height = size.height();
  }
  for (std::size_t i = 0; i < extents.size(); ++i) {
    if (extents[i] < kSmallestExtent || extents[i] > kLargestExtent) continue;
    impl_->areas[i].extent = extents[i];
    impl_->ApplyExtent(static_cast<Side>(i));
  }
  ++impl_->applying;
  for (std::size_t i = 0; i < docks.size(); ++i)
    if (impl_->areas[i].docks && !docks[i].isEmpty()) impl_->areas[i].docks->restoreState(docks[i]);
  --impl_->applying;
  for (const auto& [id, state] : states) impl_->SetState(id, state);
  return true;
}

bool DockingPaneHost::SetIcons(const std::vector<int>& paneIds, int count) {
  if (count != static_cast<int>(paneIds.size()) || IconList::StripLength(kIconStrip, 16) < count) return false;
  for (std::size_t i = 0; i < paneIds.size(); ++i) {
    const auto found = impl_->panes.find(paneIds[i]);
    if (found == impl_->panes.end()) continue;  // a pane not made keeps its image unused
    Impl::Pane& pane = found->second;
    const QPixmap image = StripPixmap(kIconStrip, static_cast<int>(i), 16);
    if (pane.tab) {
      pane.tab->setIcon(QIcon(image));
      pane.tab->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    if (pane.dock) {
      pane.dock->setWindowIcon(QIcon(image));
      if (auto* icon = pane.dock->findChild<QLabel*>("icon")) {
        icon->setPixmap(image);
        icon->show();
      }
    }
  }
  return true;
}

void DockingPaneHost::SetFontFace(const std::wstring& face) {
  for (auto& [id, pane] : impl_->panes) {
    for (QWidget* widget : {static_cast<QWidget*>(pane.dock.data()), static_cast<QWidget*>(pane.tab.data())}) {
      if (!widget) continue;
      QFont font = widget->font();
      font.setFamily(ToQString(face));
      widget->setFont(font);
    }
  }
}

bool DockingPaneHost::ForwardWheel(int id, int x, int y, int delta, unsigned modifiers) {
  const auto found = impl_->panes.find(id);
  if (found == impl_->panes.end()) return false;
  QWidget* content = impl_->ContentWidget(found->second);
  if (!content || !content->isVisible()) return false;
  const QPoint local = content->mapFromGlobal(QPoint(x, y));
  if (!content->rect().contains(local)) return false;
  QWidget* target = content->childAt(local);
  if (!target) target = content;
  Qt::KeyboardModifiers keys;
  if (modifiers & Modifier::Control) keys |= Qt::ControlModifier;
  if (modifiers & Modifier::Shift) keys |= Qt::ShiftModifier;
  const QPoint at = target->mapFromGlobal(QPoint(x, y));
  QWheelEvent wheel(at, QPoint(x, y), QPoint(), QPoint(0, delta), Qt::NoButton, keys, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
  return true;
}

void DockingPaneHost::Relayout() {
  for (Impl::Area& area : impl_->areas)
    if (area.root) area.root->updateGeometry();
}

}  // namespace Platform::Ui
