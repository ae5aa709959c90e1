#include "platform/ui/scroll_view_window.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "platform/ui/pressed_keys.h"
#include "qt_input.h"

namespace Platform::Ui {

namespace {

int CodeOfAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return ScrollCode::LineDown;
    case QAbstractSlider::SliderSingleStepSub: return ScrollCode::LineUp;
    case QAbstractSlider::SliderPageStepAdd: return ScrollCode::PageDown;
    case QAbstractSlider::SliderPageStepSub: return ScrollCode::PageUp;
    case QAbstractSlider::SliderToMinimum: return ScrollCode::Top;
    case QAbstractSlider::SliderToMaximum: return ScrollCode::Bottom;
    case QAbstractSlider::SliderMove: return ScrollCode::ThumbTrack;
    default: return -1;
  }
}

class ScrollViewWidget : public QAbstractScrollArea {
 public:
  ScrollViewWidget(ScrollViewHandler& handler, PaintSurface& surface) : handler_(handler), surface_(surface) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Watch(ScrollBar::Horizontal, horizontalScrollBar());
    Watch(ScrollBar::Vertical, verticalScrollBar());
  }

  ScrollInfo info[2];
  std::function<void(int, int)> resizeListener;

  QScrollBar* Bar(ScrollBar bar) const {
    return bar == ScrollBar::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  }

  void Apply(ScrollBar which) {
    const ScrollInfo& i = info[static_cast<int>(which)];
    QScrollBar* bar = Bar(which);
    {
      const QSignalBlocker block(bar);
      const int last = std::max(i.minimum, i.maximum - std::max(i.page, 1) + 1);
      bar->setRange(i.minimum, i.maximum >= i.minimum + i.page ? last : i.minimum);
      bar->setPageStep(std::max(i.page, 1));
      bar->setSingleStep(std::max(1, i.page / 10));
      bar->setValue(std::clamp(i.position, i.minimum, last));
    }
    // The blocked signals would have shown or hidden the bar: lay the area out now, so that the
    // viewport's new size reaches the handler before this returns, as a system scroll bar does.
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layout);
  }

 protected:
  // The content stays where the handler put it.
  void scrollContentsBy(int, int) override {}

  void paintEvent(QPaintEvent* event) override {
    QWidget* port = viewport();
    surface_.Resize(port->width(), port->height());
    const QRect dirty = event->rect();
    handler_.OnPaint(surface_, Math::RECT{dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1});
    QPainter painter(port);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(dirty, *static_cast<QImage*>(surface_.NativeImage()), dirty);
  }

  // The viewport's own resize: the window's size, or scroll bars that came or went.
  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    if (resizeListener) resizeListener(viewport()->width(), viewport()->height());
    handler_.OnSize(viewport()->width(), viewport()->height());
  }

  void focusOutEvent(QFocusEvent* event) override {
    QAbstractScrollArea::focusOutEvent(event);
    pressed_.Clear();
  }
  void keyPressEvent(QKeyEvent* event) override { Key(event, InputKind::KeyDown); }
  void keyReleaseEvent(QKeyEvent* event) override { Key(event, InputKind::KeyUp); }
  void mousePressEvent(QMouseEvent* event) override { Mouse(event, InputKind::ButtonDown); }
  void mouseReleaseEvent(QMouseEvent* event) override { Mouse(event, InputKind::ButtonUp); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { Mouse(event, InputKind::DoubleClick); }
  void mouseMoveEvent(QMouseEvent* event) override { Mouse(event, InputKind::MouseMove); }

  void wheelEvent(QWheelEvent* event) override {
    event->accept();
    const QPoint delta = event->angleDelta();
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
    handler_.OnInput(input);
  }

  bool focusNextPrevChild(bool) override { return false; }  // Tab is a key for the handler

 private:
  void Watch(ScrollBar which, QScrollBar* bar) {
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, which, bar](int action) {
      const int code = CodeOfAction(action);
      if (code < 0) return;
      const int position = bar->sliderPosition();
      // The bar stays where the handler last put it until the handler moves it.
      if (code != ScrollCode::ThumbTrack) bar->setSliderPosition(info[static_cast<int>(which)].position);
      handler_.OnScroll(which, code, position);
    });
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, which, bar] {
      handler_.OnScroll(which, ScrollCode::ThumbPosition, bar->sliderPosition());
      handler_.OnScroll(which, ScrollCode::EndScroll, 0);
      // The thumb followed the mouse; now it goes where the handler put the position.
      Apply(which);
    });
  }

  void Key(QKeyEvent* event, InputKind kind) {
    InputEvent input;
    input.kind = kind;
    input.virtualKey = VirtualKeyFromToolkit(event->key());
    input.autoRepeat = event->isAutoRepeat();
    input.modifiers = Modifiers(event->modifiers());
    if (kind == InputKind::KeyDown && !pressed_.Press(input.virtualKey, input.autoRepeat)) return;
    if (kind == InputKind::KeyUp && !pressed_.Release(input.virtualKey, input.autoRepeat)) return;
    handler_.OnInput(input);
    if (kind != InputKind::KeyDown) return;
    const QString text = event->text();
    for (char32_t c : text.toUcs4()) {
      if (c < 0x20 && c != '\r' && c != '\t' && c != 0x08 && c != 0x1b) continue;
      InputEvent ch;
      ch.kind = InputKind::Char;
      ch.character = c;
      ch.modifiers = input.modifiers;
      handler_.OnInput(ch);
    }
  }

  void Mouse(QMouseEvent* event, InputKind kind) {
    InputEvent input;
    input.kind = kind;
    input.button = Button(event->button());
    input.modifiers = Modifiers(event->modifiers());
    const QPointF at = event->position();
    input.position = {static_cast<int>(at.x()), static_cast<int>(at.y())};
    handler_.OnInput(input);
  }

  ScrollViewHandler& handler_;
  PaintSurface& surface_;
  WheelAccumulator verticalWheel_, horizontalWheel_;
  PressedKeys pressed_;
};

}  // namespace

struct ScrollViewWindow::Impl {
  PaintSurface surface;
  ScrollViewWidget* widget = nullptr;
};

// The surface is made before the widget that paints into it.
ScrollViewWindow::ScrollViewWindow(ScrollViewHandler& handler) : impl_(std::make_unique<Impl>()) {
  impl_->widget = new ScrollViewWidget(handler, impl_->surface);
  Attach(impl_->widget, impl_->widget->viewport());
}

ScrollViewWindow::~ScrollViewWindow() = default;

void ScrollViewWindow::SetScrollInfo(ScrollBar bar, const ScrollInfo& info) {
  ScrollInfo kept = info;
  // The position stays where a page can start, as the system's scroll bars keep it.
  kept.page = std::max(kept.page, 0);
  kept.maximum = std::max(kept.maximum, kept.minimum);
  const int last = std::max(kept.minimum, kept.maximum - std::max(kept.page, 1) + 1);
  kept.position = std::clamp(kept.position, kept.minimum, last);
  impl_->widget->info[static_cast<int>(bar)] = kept;
  impl_->widget->Apply(bar);
}

ScrollInfo ScrollViewWindow::GetScrollInfo(ScrollBar bar) const { return impl_->widget->info[static_cast<int>(bar)]; }

PaintSurface& ScrollViewWindow::Surface() { return impl_->surface; }

void ScrollViewWindow::SetResizeListener(std::function<void(int width, int height)> listener) {
  impl_->widget->resizeListener = std::move(listener);
}

void ScrollViewWindow::UpdateNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

}  // namespace Platform::Ui
