/*
 * Connects Qt widgets to the toolkit-neutral window and edit classes. A SurfaceWidget turns Qt
 * events into calls on a SurfaceWindowHandler and, on paint, lets the handler draw into a
 * PaintSurface before copying the changed part to the screen. SurfaceWindow keeps that surface and
 * the options, and passes its calls on to the widget. SurfaceEdit wraps a QLineEdit and reports
 * text, Tab and focus through callbacks. The widgets hold plain pointers to their owners'
 * callbacks, which the owners clear before they go.
 */
#include "platform/ui/surface_window.h"

#include <QRegion>
#include <QVariant>

#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

#include "platform/ui/pressed_keys.h"
#include "qt_input.h"
#include "text.h"

namespace Platform::Ui {

namespace {

// Used both for the system's resize and for the window's own dragging. Areas that are not an edge
// or corner, such as Caption and Client, give no edges.
Qt::Edges EdgesOf(HitArea area) {
  switch (area) {
    case HitArea::Left: return Qt::LeftEdge;
    case HitArea::Right: return Qt::RightEdge;
    case HitArea::Top: return Qt::TopEdge;
    case HitArea::Bottom: return Qt::BottomEdge;
    case HitArea::TopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case HitArea::TopRight: return Qt::TopEdge | Qt::RightEdge;
    case HitArea::BottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case HitArea::BottomRight: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
  }
}

// A child is a plain widget inside its parent, so toolWindow and frameless have no effect on it.
Qt::WindowFlags FlagsOf(const SurfaceWindowOptions& options) {
  if (options.child) return Qt::Widget;
  Qt::WindowFlags flags = options.toolWindow ? Qt::Tool : Qt::Window;
  if (options.frameless) flags |= Qt::FramelessWindowHint;
  return flags;
}

class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(SurfaceWindowHandler& handler, PaintSurface& surface, const SurfaceWindowOptions& options,
                QWidget* parent)
      : QWidget(parent, FlagsOf(options)), handler_(&handler), surface_(surface), translucent_(options.translucent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking Qt sends moves only while a button is held, and the handler would not see
    // hovering.
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    if (translucent_) {
      setAttribute(Qt::WA_TranslucentBackground);
    } else {
      // Tells Qt not to clear the background first. This holds only as long as paintEvent covers
      // the whole dirty rectangle, as it does by copying the surface over it.
      setAttribute(Qt::WA_OpaquePaintEvent);
    }
  }

  // The windows of other owners placed inside this one leave it before it goes: each belongs to
  // its own SurfaceWindow, which deletes it.
  ~SurfaceWidget() override {
    for (QObject* child : children()) {
      auto* widget = qobject_cast<QWidget*>(child);
      if (widget == nullptr || !widget->property(kHostedProperty).toBool()) continue;
      widget->hide();
      widget->setParent(nullptr);
    }
  }

  // Set by SetParentWindow and read in the destructor, to tell windows with their own
  // SurfaceWindow from ordinary child widgets, which Qt deletes along with this one.
  static constexpr char kHostedProperty[] = "kelo-hosted-window";

  // Points at the function member of the SurfaceWindow, so a callback assigned after construction
  // is still found. Null once the owner has let go.
  std::function<void(int, int)>* onResized = nullptr;
  // Events after the owner let go reach nobody.
  void DropHandler() { handler_ = &nobody_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The surface takes the widget's size before the handler draws, so both share one coordinate
    // system.
    surface_.Resize(width(), height());
    const QRect dirty = event->rect();
    // Math::RECT ends one past the last pixel while QRect::right() is the last pixel: a dirty area
    // at 10 that is 5 wide has right() 14 and is passed as 10 to 15.
    handler_->OnPaint(surface_, Math::RECT{dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1});
    QPainter painter(this);
    // A translucent window shows the surface's alpha as it is.
    painter.setCompositionMode(translucent_ ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver);
    // Source and target are the same rectangle, so pixels are copied unscaled and the rest of the
    // window stays untouched.
    painter.drawImage(dirty, *static_cast<QImage*>(surface_.NativeImage()), dirty);
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (onResized != nullptr && *onResized) (*onResized)(width(), height());
  }

  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) handler_->OnStateChanged();
  }

  void closeEvent(QCloseEvent* event) override {
    // The handler decides whether the window goes.
    event->ignore();
    handler_->OnCloseRequest();
  }

  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    handler_->OnFocusChanged(true);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    // A key let go while another window has the focus sends its release there, so held keys are
    // forgotten here.
    pressed_.Clear();
    handler_->OnFocusChanged(false);
  }

  void keyPressEvent(QKeyEvent* event) override { Key(event, InputKind::KeyDown); }
  void keyReleaseEvent(QKeyEvent* event) override { Key(event, InputKind::KeyUp); }

  // On a top-level window the handler first says what lies under a left press. Client presses go
  // on as input; for a caption or border the press starts a move or resize and is not reported as
  // ButtonDown.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && isWindow()) {
      const QPointF at = event->position();
      const HitArea area = handler_->OnHitTest(static_cast<int>(at.x()), static_cast<int>(at.y()));
      if (area != HitArea::Client && windowHandle() != nullptr) {
        const bool started = area == HitArea::Caption ? windowHandle()->startSystemMove()
                                                      : windowHandle()->startSystemResize(EdgesOf(area));
        if (started) return;
        // No window manager runs the loop (a bare X server): the window follows the mouse itself.
        dragArea_ = area;
        // Screen coordinates are needed, since a position relative to the widget would shift as
        // the window moves under the mouse.
        dragFrom_ = event->globalPosition().toPoint();
        dragGeometry_ = geometry();
        return;
      }
    }
    Mouse(event, InputKind::ButtonDown);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Ends the window's own drag and swallows the release, because its press was not reported
    // either. Other buttons still reach the handler during a drag.
    if (dragArea_ != HitArea::Client && event->button() == Qt::LeftButton) {
      dragArea_ = HitArea::Client;
      return;
    }
    Mouse(event, InputKind::ButtonUp);
  }
  // Qt sends this in place of the second press, so the handler gets ButtonDown, ButtonUp,
  // DoubleClick, ButtonUp.
  void mouseDoubleClickEvent(QMouseEvent* event) override { Mouse(event, InputKind::DoubleClick); }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (dragArea_ == HitArea::Client) {
      Mouse(event, InputKind::MouseMove);
      return;
    }
    // Measured from the start of the drag and applied to the starting geometry, so rounding or a
    // stop at a size limit never adds up over many moves.
    const QPoint delta = event->globalPosition().toPoint() - dragFrom_;
    if (dragArea_ == HitArea::Caption) {
      move(dragGeometry_.topLeft() + delta);
      return;
    }
    const Qt::Edges edges = EdgesOf(dragArea_);
    int left = dragGeometry_.left(), top = dragGeometry_.top();
    // One past the last pixel, so that right - left is the width passed to setGeometry.
    int right = dragGeometry_.left() + dragGeometry_.width(), bottom = dragGeometry_.top() + dragGeometry_.height();
    // The moved edge stops where the window reaches its minimum or maximum size.
    const auto clamp = [](int size, int low, int high) { return std::max(low, std::min(size, high)); };
    // The opposite edge stays put. For a window from 100 to 400 with a minimum width of 200,
    // dragging the left edge by 150 asks for a width of 150, gets 200, and left becomes 200 while
    // right stays at 400.
    if (edges & Qt::LeftEdge) left = right - clamp(right - (left + delta.x()), minimumWidth(), maximumWidth());
    if (edges & Qt::RightEdge) right = left + clamp(right + delta.x() - left, minimumWidth(), maximumWidth());
    if (edges & Qt::TopEdge) top = bottom - clamp(bottom - (top + delta.y()), minimumHeight(), maximumHeight());
    if (edges & Qt::BottomEdge) bottom = top + clamp(bottom + delta.y() - top, minimumHeight(), maximumHeight());
    setGeometry(left, top, right - left, bottom - top);
  }

  void wheelEvent(QWheelEvent* event) override {
    // Accepted even when no notch is reported, so the event does not travel on to a parent widget.
    event->accept();
    const QPoint delta = event->angleDelta();
    // Only purely sideways movement counts as horizontal; a diagonal delta is taken as vertical.
    // Each axis has its own accumulator, so movement on one never counts towards the other.
    const bool horizontal = delta.x() != 0 && delta.y() == 0;
    WheelAccumulator& wheel = horizontal ? horizontalWheel_ : verticalWheel_;
    const int notches = wheel.Add(horizontal ? delta.x() : delta.y());
    if (notches == 0) return;
    InputEvent input;
    input.kind = horizontal ? InputKind::HorizontalWheel : InputKind::Wheel;
    input.wheelNotches = notches;
    input.modifiers = Modifiers(event->modifiers());
    const QPointF at = event->position();
    input.position = {static_cast<int>(at.x()), static_cast<int>(at.y())};
    handler_->OnInput(input);
  }

  // Tab is a key for the handler, which keeps its own focus order.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  // Sends KeyDown or KeyUp and, after a KeyDown, one Char for each character the key typed. If
  // pressed_ turns the event down, neither the key nor its characters are sent.
  void Key(QKeyEvent* event, InputKind kind) {
    InputEvent input;
    input.kind = kind;
    input.virtualKey = VirtualKeyFromToolkit(event->key());
    // Qt reports Shift+Tab as a key of its own; the handler sees Tab with the modifiers of the
    // event.
    if (event->key() == Qt::Key_Backtab) input.virtualKey = VirtualKey::Tab;
    input.autoRepeat = event->isAutoRepeat();
    input.modifiers = Modifiers(event->modifiers());
    if (kind == InputKind::KeyDown && !pressed_.Press(input.virtualKey, input.autoRepeat)) return;
    if (kind == InputKind::KeyUp && !pressed_.Release(input.virtualKey, input.autoRepeat)) return;
    handler_->OnInput(input);
    if (kind != InputKind::KeyDown) return;
    // Going through UTF-32 gives one Char per code point: U+1F600, two units in a QString, arrives
    // as one event.
    for (char32_t c : event->text().toUcs4()) {
      // Of the control characters only Enter, Backspace and Escape pass. Tab (0x09) or Ctrl+A
      // (0x01) reaches the handler as a key alone.
      if (c < 0x20 && c != '\r' && c != 0x08 && c != 0x1b) continue;
      InputEvent ch;
      ch.kind = InputKind::Char;
      ch.character = c;
      ch.autoRepeat = input.autoRepeat;
      ch.modifiers = input.modifiers;
      handler_->OnInput(ch);
    }
  }

  void Mouse(QMouseEvent* event, InputKind kind) {
    InputEvent input;
    input.kind = kind;
    input.button = Button(event->button());
    input.modifiers = Modifiers(event->modifiers());
    const QPointF at = event->position();
    // Positions are relative to the widget and lose their fraction: 10.7 becomes 10.
    input.position = {static_cast<int>(at.x()), static_cast<int>(at.y())};
    handler_->OnInput(input);
  }

  // Never null: it is the owner's handler or nobody_, so events call it without a check.
  SurfaceWindowHandler* handler_;
  PaintSurface& surface_;
  bool translucent_;
  WheelAccumulator verticalWheel_, horizontalWheel_;
  PressedKeys pressed_;
  // A move or size the window runs itself: where it started and the window's geometry then.
  HitArea dragArea_ = HitArea::Client;
  // Meaningful only while dragArea_ is not Client.
  QPoint dragFrom_;
  QRect dragGeometry_;
  // Stands in for the handler after DropHandler. Only OnPaint needs a body here; the other calls
  // fall back to the base class.
  class Nobody : public SurfaceWindowHandler {
   public:
    void OnPaint(PaintSurface&, const Math::RECT&) override {}
  } nobody_;
};

class SurfaceLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void(bool)>* onTab = nullptr;
  std::function<void(bool)>* onFocus = nullptr;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Tab is caught here because QWidget's own event handling would use it to move the focus.
      // The callback gets true for backwards, which may come as Backtab or as Tab with Shift. With
      // no callback set, Qt's usual handling applies.
      if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && onTab != nullptr && *onTab) {
        (*onTab)(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
        return true;
      }
    }
    return QLineEdit::event(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    // The base class goes first, so the field has already dealt with the focus change when the
    // callback runs.
    QLineEdit::focusInEvent(event);
    if (onFocus != nullptr && *onFocus) (*onFocus)(true);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    if (onFocus != nullptr && *onFocus) (*onFocus)(false);
  }
};

}  // namespace

struct SurfaceWindow::Impl {
  SurfaceWindowOptions options;
  PaintSurface surface;
  SurfaceWidget* widget = nullptr;
  // Opacity() answers with this value, already limited to 0 to 1, and does not ask the widget.
  double opacity = 1.0;
  bool maximizable = true;
};

SurfaceWindow::SurfaceWindow(SurfaceWindowHandler& handler, const SurfaceWindowOptions& options)
    : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
  impl_->maximizable = !options.child;
  QWidget* parent = options.owner != nullptr ? static_cast<QWidget*>(options.owner->NativeWidget()) : nullptr;
  // Impl must exist by now, since the widget keeps a reference to its surface.
  impl_->widget = new SurfaceWidget(handler, impl_->surface, options, parent);
  impl_->widget->onResized = &onResized;
  Attach(impl_->widget);
}

SurfaceWindow::~SurfaceWindow() {
  // Runs before the members are destroyed, so an event the widget still gets finds neither the
  // callback nor the handler.
  impl_->widget->onResized = nullptr;
  impl_->widget->DropHandler();
}

void SurfaceWindow::DropHandler() {
  impl_->widget->onResized = nullptr;
  impl_->widget->DropHandler();
}

const SurfaceWindowOptions& SurfaceWindow::Options() const { return impl_->options; }
bool SurfaceWindow::IsChild() const { return impl_->options.child; }

// Places the window inside another, or makes it top-level again with null. Becoming a child clears
// maximizable, and leaving the parent does not bring it back; SetMaximizable must be called for
// that.
void SurfaceWindow::SetParentWindow(Window* parent) {
  impl_->options.owner = parent;
  impl_->options.child = parent != nullptr;
  if (impl_->options.child) impl_->maximizable = false;
  QWidget* widget = parent != nullptr ? static_cast<QWidget*>(parent->NativeWidget()) : nullptr;
  impl_->widget->setProperty(SurfaceWidget::kHostedProperty, parent != nullptr);
  // The options are updated first because FlagsOf reads child from them. Qt hides a widget when
  // setParent is called, so the window has to be shown again afterwards.
  impl_->widget->setParent(widget, FlagsOf(impl_->options));
}

void SurfaceWindow::Move(int x, int y) { impl_->widget->move(x, y); }

void SurfaceWindow::SetGeometry(const Math::RECT& rect) {
  // An inverted rectangle gives size 0, not a negative one: left 50 and right 40 become width 0.
  impl_->widget->setGeometry(rect.left, rect.top, std::max(rect.right - rect.left, 0),
                             std::max(rect.bottom - rect.top, 0));
}

Math::RECT SurfaceWindow::NormalGeometry() const {
  // While maximized or minimized, this is the geometry the window returns to, not the one it has
  // now.
  const QRect r = impl_->widget->isMaximized() || impl_->widget->isMinimized() ? impl_->widget->normalGeometry()
                                                                               : impl_->widget->geometry();
  return Math::RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Math::RECT SurfaceWindow::Geometry() const {
  const QRect r = impl_->widget->geometry();
  return Math::RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void SurfaceWindow::SetShape(const std::vector<Math::RECT>& parts) {
  // No parts means no mask, so the whole rectangle shows again, rather than an empty shape.
  if (parts.empty()) {
    impl_->widget->clearMask();
    return;
  }
  // The parts are united, so they may overlap.
  QRegion shape;
  for (const Math::RECT& part : parts)
    shape += QRect(part.left, part.top, part.right - part.left, part.bottom - part.top);
  impl_->widget->setMask(shape);
}

void SurfaceWindow::SetMinimumSize(int width, int height) { impl_->widget->setMinimumSize(width, height); }
void SurfaceWindow::SetMaximumSize(int width, int height) {
  // Qt accepts no size above QWIDGETSIZE_MAX, so a larger value given as "no limit" is cut to it.
  impl_->widget->setMaximumSize(std::min(width, QWIDGETSIZE_MAX), std::min(height, QWIDGETSIZE_MAX));
}

void SurfaceWindow::SetOpacity(double opacity) {
  impl_->opacity = std::clamp(opacity, 0.0, 1.0);
  impl_->widget->setWindowOpacity(impl_->opacity);
}
double SurfaceWindow::Opacity() const { return impl_->opacity; }

void SurfaceWindow::Minimize() { impl_->widget->showMinimized(); }
void SurfaceWindow::Maximize() {
  if (IsMaximizable()) impl_->widget->showMaximized();
}
void SurfaceWindow::Restore() {
  impl_->widget->showNormal();
  // Showing a window does not by itself make it the active one.
  impl_->widget->activateWindow();
}
bool SurfaceWindow::IsMinimized() const { return impl_->widget->isMinimized(); }
bool SurfaceWindow::IsMaximized() const { return impl_->widget->isMaximized(); }

// A child stays unmaximizable even when true is passed.
void SurfaceWindow::SetMaximizable(bool allowed) { impl_->maximizable = allowed && !impl_->options.child; }
bool SurfaceWindow::IsMaximizable() const { return impl_->maximizable; }

void SurfaceWindow::Raise() { impl_->widget->raise(); }

PaintSurface& SurfaceWindow::Surface() { return impl_->surface; }

// Delivers the waiting repaint requests of all widgets, not just this one, so paintEvent runs
// before the call returns. Other kinds of posted events stay in the queue.
void SurfaceWindow::UpdateNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

struct SurfaceEdit::Impl {
  SurfaceLineEdit* edit = nullptr;
  // True while SetText runs, so that onChanged reports only changes that did not come from the
  // program.
  bool settingText = false;
};

SurfaceEdit::SurfaceEdit(Window& parent, bool masked) : impl_(std::make_unique<Impl>()) {
  auto* edit = new SurfaceLineEdit(static_cast<QWidget*>(parent.NativeWidget()));
  impl_->edit = edit;
  if (masked) edit->setEchoMode(QLineEdit::Password);
  edit->setFrame(false);
  // Focus comes from the page (a click or Tab), never from the window becoming active.
  edit->setFocusPolicy(Qt::ClickFocus);
  edit->onTab = &onTab;
  edit->onFocus = &onFocusChanged;
  // The edit is also the context object, so the connection ends when it is deleted.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) {
    if (!impl_->settingText && onChanged) onChanged(ToWide(text));
  });
  edit->show();
}

// The callbacks are detached before the deletion, so nothing raised during it reaches them. This
// object must go before the parent's widget, which would otherwise delete the edit as its child.
SurfaceEdit::~SurfaceEdit() {
  impl_->edit->onTab = nullptr;
  impl_->edit->onFocus = nullptr;
  delete impl_->edit;
}

void SurfaceEdit::SetGeometry(const Math::RECT& rect) {
  impl_->edit->setGeometry(rect.left, rect.top, std::max(rect.right - rect.left, 1),
                           std::max(rect.bottom - rect.top, 1));
}

void SurfaceEdit::SetText(const std::wstring& text) {
  // setText emits textChanged before it returns, so the flag needs to be set only around this
  // call.
  impl_->settingText = true;
  impl_->edit->setText(ToQString(text));
  impl_->settingText = false;
}
std::wstring SurfaceEdit::Text() const { return ToWide(impl_->edit->text()); }
void SurfaceEdit::SetReadOnly(bool readOnly) { impl_->edit->setReadOnly(readOnly); }
// An empty family or a pixel size of 0 or less keeps the current value, so either can be changed
// alone.
void SurfaceEdit::SetFont(const std::wstring& family, int pixelSize) {
  QFont font = impl_->edit->font();
  if (!family.empty()) font.setFamily(ToQString(family));
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  impl_->edit->setFont(font);
}

void SurfaceEdit::SetVisible(bool visible) { impl_->edit->setVisible(visible); }
// Works despite the click-only policy, which limits what the user's actions can focus, not direct
// calls.
void SurfaceEdit::SetFocus() { impl_->edit->setFocus(Qt::OtherFocusReason); }
bool SurfaceEdit::HasFocus() const { return impl_->edit->hasFocus(); }

}  // namespace Platform::Ui
