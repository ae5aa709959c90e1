#include "platform/ui/note_window.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "text.h"

namespace Platform::Ui {

namespace {

QColor FromRgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Where a press fell: which edges it drags (a resize), the strip (a move) or neither.
struct Grip {
  bool left = false, top = false, right = false, bottom = false, strip = false;
  bool Sizes() const { return left || top || right || bottom; }
  bool Any() const { return Sizes() || strip; }
};

class NoteWidget : public QWidget {
 public:
  explicit NoteWidget(NoteWindow& owner, QWidget* parent)
      : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), owner_(&owner) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setMinimumSize(NoteWindow::kCloseSize + 2 * NoteWindow::kFrameWidth,
                   NoteWindow::kStripHeight + NoteWindow::kFrameWidth + 4);
    edit = new QTextEdit(this);
    edit->setAcceptRichText(false);
    edit->setFrameStyle(QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->installEventFilter(this);
    QObject::connect(edit, &QTextEdit::textChanged, this, [this] {
      if (!loading && owner_ && owner_->onTextChanged) owner_->onTextChanged();
    });
    close = new QToolButton(this);
    close->setAutoRaise(true);
    close->setText(QStringLiteral("\u00D7"));
    close->setFocusPolicy(Qt::NoFocus);
    QObject::connect(close, &QToolButton::clicked, this, [this] {
      if (owner_ && owner_->onClose) owner_->onClose();
    });
  }

  QTextEdit* edit = nullptr;
  QToolButton* close = nullptr;
  std::uint32_t color = 0xFFC768;
  std::wstring author, date;
  bool loading = false;
  bool dateShown = false;

  std::uint32_t TextColor() const { return 0xFFFFFF & ~color; }

  void Recolor() {
    QPalette palette = close->palette();
    palette.setColor(QPalette::Button, FromRgb(color));
    palette.setColor(QPalette::Window, FromRgb(color));
    palette.setColor(QPalette::ButtonText, FromRgb(TextColor()));
    close->setPalette(palette);
    update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edit && owner_) {
      if (event->type() == QEvent::FocusIn && owner_->onEditFocusIn) owner_->onEditFocusIn();
      if (event->type() == QEvent::FocusOut && owner_->onEditFocusOut) owner_->onEditFocusOut();
    }
    return QWidget::eventFilter(watched, event);
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int f = NoteWindow::kFrameWidth;
    close->setGeometry(width() - f - NoteWindow::kCloseSize, f, NoteWindow::kCloseSize, NoteWindow::kCloseSize);
    edit->setGeometry(f, NoteWindow::kStripHeight, std::max(0, width() - 2 * f),
                      std::max(0, height() - NoteWindow::kStripHeight - f));
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), FromRgb(color));
    const int f = NoteWindow::kFrameWidth;
    const int clientWidth = width() - 2 * f;
    // The strip's text at 8 points, in the window's face.
    QFont strip = font();
    strip.setPointSize(8);
    painter.setFont(strip);
    const QFontMetrics metrics(strip);
    const QString authorText = ToQString(author), dateText = ToQString(date);
    const int authorWidth = metrics.horizontalAdvance(authorText), dateWidth = metrics.horizontalAdvance(dateText);
    // The date at its place from the right edge, kept clear of the close button; only where both
    // fit (a long author hides it rather than overlapping it).
    const int closeLeft = f + clientWidth - NoteWindow::kCloseSize;
    const int dateX = std::min(f + clientWidth - NoteWindow::kDateOffset, closeLeft - dateWidth - 2);
    dateShown = !dateText.isEmpty() && authorWidth + dateWidth < clientWidth - 2 * f - 20 && f + authorWidth < dateX;
    painter.setPen(FromRgb(TextColor()));
    painter.drawText(QRect(f, 0, clientWidth, NoteWindow::kStripHeight), Qt::AlignLeft | Qt::AlignVCenter, authorText);
    if (dateShown)
      painter.drawText(QRect(dateX, 0, dateWidth + 1, NoteWindow::kStripHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       dateText);
  }

  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    const bool active = isActiveWindow();
    setWindowOpacity(active ? 1.0 : NoteWindow::kInactiveAlpha / 255.0);
    alpha = active ? 255 : NoteWindow::kInactiveAlpha;
    if (owner_ && owner_->onActivate) owner_->onActivate(active);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const Grip grip = GripAt(event->position().toPoint());
    if (!owner_ || !grip.Any() || (owner_->mayMove && !owner_->mayMove())) return;
    grip_ = grip;
    pressGlobal_ = event->globalPosition().toPoint();
    pressGeometry_ = geometry();
    dragging_ = true;
    if (owner_->onDragStart) owner_->onDragStart();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!dragging_) {
      const Grip grip = GripAt(event->position().toPoint());
      setCursor(grip.left != grip.right
                    ? (grip.top != grip.bottom ? ((grip.left == grip.top) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor)
                                               : Qt::SizeHorCursor)
                : grip.top != grip.bottom ? Qt::SizeVerCursor
                                          : Qt::ArrowCursor);
      if (grip.strip && owner_ && owner_->onStripHover) owner_->onStripHover();
      return;
    }
    const QPoint delta = event->globalPosition().toPoint() - pressGlobal_;
    QRect next = pressGeometry_;
    if (!grip_.Sizes()) {
      next.translate(delta);
    } else {
      if (grip_.left) next.setLeft(std::min(next.left() + delta.x(), next.right() - minimumWidth()));
      if (grip_.right) next.setRight(std::max(next.right() + delta.x(), next.left() + minimumWidth()));
      if (grip_.top) next.setTop(std::min(next.top() + delta.y(), next.bottom() - minimumHeight()));
      if (grip_.bottom) next.setBottom(std::max(next.bottom() + delta.y(), next.top() + minimumHeight()));
    }
    setGeometry(next);
    if (owner_ && owner_->onDrag) {
      const QRect placed = geometry();
      owner_->onDrag(
          Math::RECT{placed.left(), placed.top(), placed.left() + placed.width(), placed.top() + placed.height()},
          grip_.Sizes());
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    if (owner_ && owner_->onDragEnd) owner_->onDragEnd();
  }

 public:
  std::uint8_t alpha = NoteWindow::kInactiveAlpha;
  void Forget() { owner_ = nullptr; }

 private:
  Grip GripAt(const QPoint& at) const {
    const int f = NoteWindow::kFrameWidth + 2;
    Grip grip;
    grip.left = at.x() < f;
    grip.right = at.x() >= width() - f;
    grip.top = at.y() < f;
    grip.bottom = at.y() >= height() - f;
    if (!grip.Sizes()) grip.strip = at.y() < NoteWindow::kStripHeight;
    return grip;
  }

  // Null once the window is going: events of the widget's own deletion reach nobody.
  NoteWindow* owner_;
  Grip grip_;
  QPoint pressGlobal_;
  QRect pressGeometry_;
  bool dragging_ = false;
};

}  // namespace

struct NoteWindow::Impl {
  NoteWidget* widget = nullptr;
  QPointer<QWidget> top;
};

NoteWindow::NoteWindow(Window* parent) : impl_(std::make_unique<Impl>()) {
  // No owner among the widgets (the window goes with this object, whichever goes first); the
  // parent's top-level window only keeps it above itself.
  impl_->widget = new NoteWidget(*this, nullptr);
  if (parent) impl_->top = static_cast<QWidget*>(parent->NativeWidget())->window();
  Attach(impl_->widget);
}

NoteWindow::~NoteWindow() { impl_->widget->Forget(); }

void NoteWindow::SetScreenRect(const Math::RECT& rect) {
  impl_->widget->setGeometry(rect.left, rect.top, std::max(0, rect.right - rect.left),
                             std::max(0, rect.bottom - rect.top));
}

Math::RECT NoteWindow::ScreenRect() const {
  const QRect g = impl_->widget->geometry();
  return Math::RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void NoteWindow::ShowInactive() {
  if (impl_->widget->isVisible()) return;
  impl_->widget->setWindowOpacity(kInactiveAlpha / 255.0);
  if (impl_->top && impl_->top->windowHandle()) {
    impl_->widget->winId();
    impl_->widget->windowHandle()->setTransientParent(impl_->top->windowHandle());
  }
  impl_->widget->show();
}

void NoteWindow::SetColor(std::uint32_t rgb) {
  impl_->widget->color = rgb & 0xFFFFFF;
  impl_->widget->Recolor();
}

std::uint32_t NoteWindow::Color() const { return impl_->widget->color; }
std::uint32_t NoteWindow::TitleTextColor() const { return impl_->widget->TextColor(); }

void NoteWindow::SetTitle(const std::wstring& author, const std::wstring& date) {
  impl_->widget->author = author;
  impl_->widget->date = date;
  impl_->widget->update();
}

bool NoteWindow::IsDateShown() const {
  // Measured at painting; paint once when not shown yet.
  if (!impl_->widget->isVisible()) impl_->widget->grab();
  return impl_->widget->dateShown;
}

void NoteWindow::SetText(const std::wstring& text) {
  std::wstring lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r') {
      lines += L'\n';
      if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else {
      lines += text[i];
    }
  }
  impl_->widget->loading = true;
  impl_->widget->edit->setPlainText(ToQString(lines));
  // Typing goes on at the end of the text.
  impl_->widget->edit->moveCursor(QTextCursor::End);
  impl_->widget->loading = false;
}

std::wstring NoteWindow::Text() const { return ToWide(impl_->widget->edit->toPlainText()); }
void NoteWindow::SetReadOnly(bool readOnly) { impl_->widget->edit->setReadOnly(readOnly); }
bool NoteWindow::IsReadOnly() const { return impl_->widget->edit->isReadOnly(); }

void NoteWindow::FocusEdit() {
  impl_->widget->activateWindow();
  impl_->widget->edit->setFocus(Qt::OtherFocusReason);
}

bool NoteWindow::IsActive() const { return impl_->widget->isActiveWindow(); }
std::uint8_t NoteWindow::Alpha() const { return impl_->widget->alpha; }

Math::RECT ClientRectOnScreen(const Window& window) {
  const auto* widget = static_cast<const QWidget*>(window.NativeWidget());
  if (!widget) return {};
  // A scroll view's client area is its viewport.
  if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget)) widget = area->viewport();
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  return Math::RECT{origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
}

bool IsTopLevelMinimized(const Window& window) {
  const auto* widget = static_cast<const QWidget*>(window.NativeWidget());
  return widget && widget->window()->isMinimized();
}

}  // namespace Platform::Ui
