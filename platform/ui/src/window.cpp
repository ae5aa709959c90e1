#include "platform/ui/window.h"

#include <QBuffer>
#include <QCursor>
#include <QImageWriter>
#include <QScreen>
#include <QWidget>

#include "platform/ui/cursor_table.h"
#include "platform/ui/gui_thread.h"
#include "text.h"

namespace Platform::Ui {

namespace {

Qt::CursorShape ToQt(CursorShape shape) {
  switch (shape) {
    case CursorShape::Arrow: return Qt::ArrowCursor;
    case CursorShape::IBeam: return Qt::IBeamCursor;
    case CursorShape::Wait: return Qt::WaitCursor;
    case CursorShape::Cross: return Qt::CrossCursor;
    case CursorShape::PointingHand: return Qt::PointingHandCursor;
    case CursorShape::OpenHand: return Qt::OpenHandCursor;
    case CursorShape::ClosedHand: return Qt::ClosedHandCursor;
    case CursorShape::SizeAll: return Qt::SizeAllCursor;
    case CursorShape::SizeHorizontal: return Qt::SizeHorCursor;
    case CursorShape::SizeVertical: return Qt::SizeVerCursor;
    case CursorShape::SizeDiagonalDown: return Qt::SizeFDiagCursor;
    case CursorShape::SizeDiagonalUp: return Qt::SizeBDiagCursor;
    case CursorShape::Forbidden: return Qt::ForbiddenCursor;
    case CursorShape::Blank: return Qt::BlankCursor;
  }
  return Qt::ArrowCursor;
}

// What a posted repaint request finds: the widget, or null once the window is gone. Read and
// cleared on the GUI thread only.
struct Target {
  QWidget* widget = nullptr;
};

}  // namespace

struct Window::Impl {
  WindowId id = WindowId::Next();
  QWidget* widget = nullptr;
  std::shared_ptr<Target> paintTarget = std::make_shared<Target>();
  // The widget that takes the mouse: the painted one (a scroll view's viewport, not its frame).
  QWidget* inputWidget = nullptr;
  bool capture = false;
  std::shared_ptr<const int> life = std::make_shared<const int>(0);
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

void Window::Attach(void* widget, void* paintTarget) {
  impl_->widget = static_cast<QWidget*>(widget);
  impl_->paintTarget->widget = static_cast<QWidget*>(paintTarget ? paintTarget : widget);
  impl_->inputWidget = impl_->paintTarget->widget;
}

Window::~Window() {
  impl_->life.reset();
  if (impl_->capture) impl_->inputWidget->releaseMouse();
  impl_->paintTarget->widget = nullptr;
  delete impl_->widget;
}

WindowId Window::Id() const { return impl_->id; }
std::weak_ptr<const void> Window::Life() const { return impl_->life; }

void Window::Invalidate() {
  auto target = impl_->paintTarget;
  auto update = [target] {
    if (target->widget) target->widget->update();
  };
  if (GuiThread::IsCurrent()) {
    update();
  } else {
    GuiThread::Post(update);
  }
}

void Window::Invalidate(const Math::RECT& rect) {
  auto target = impl_->paintTarget;
  const QRect area(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  auto update = [target, area] {
    if (target->widget) target->widget->update(area);
  };
  if (GuiThread::IsCurrent()) {
    update();
  } else {
    GuiThread::Post(update);
  }
}

Math::RECT Window::ClientRect() const {
  const QWidget* client = impl_->paintTarget->widget ? impl_->paintTarget->widget : impl_->widget;
  return Math::RECT{0, 0, client->width(), client->height()};
}

Math::RECT Window::ScreenRect() const {
  const QPoint origin = impl_->widget->mapToGlobal(QPoint(0, 0));
  return Math::RECT{origin.x(), origin.y(), origin.x() + impl_->widget->width(), origin.y() + impl_->widget->height()};
}

bool Window::IsEnabled() const { return impl_->widget->isEnabled(); }

void Window::SetEnabled(bool enabled) { impl_->widget->setEnabled(enabled); }

bool Window::IsMinimizedWindow() const { return impl_->widget->window()->isMinimized(); }

void Window::Resize(int width, int height) { impl_->widget->resize(width, height); }
void Window::Show() { impl_->widget->show(); }
void Window::Hide() { impl_->widget->hide(); }
bool Window::IsVisible() const { return impl_->widget->isVisible(); }
void Window::SetTitle(const std::wstring& title) { impl_->widget->setWindowTitle(ToQString(title)); }
std::wstring Window::Title() const { return ToWide(impl_->widget->windowTitle()); }
void Window::SetFocus() { impl_->widget->setFocus(Qt::OtherFocusReason); }
bool Window::HasFocus() const { return impl_->widget->hasFocus(); }

// The grab goes to the widget that receives the mouse: a scroll area's frame would take the moves
// and releases and drop them, so a press would never become a drag on a real display.
void Window::SetCapture() {
  impl_->inputWidget->grabMouse();
  impl_->capture = true;
}

void Window::ReleaseCapture() {
  if (!impl_->capture) return;
  impl_->inputWidget->releaseMouse();
  impl_->capture = false;
}

// A modal that came meanwhile took the mouse back (Modal releases any grab as it starts).
bool Window::HasCapture() const { return impl_->capture && QWidget::mouseGrabber() == impl_->inputWidget; }

void Window::SetCursor(int index) {
  QWidget* target = impl_->paintTarget->widget ? impl_->paintTarget->widget : impl_->widget;
  target->setCursor(QCursor(ToQt(CursorTable::Get(index))));
}

int Window::Dpi() const {
  const QScreen* screen = impl_->widget->screen();
  return screen ? static_cast<int>(screen->logicalDotsPerInch() + 0.5) : 96;
}

void* Window::NativeWidget() const { return impl_->widget; }

std::vector<unsigned char> Window::GrabImage(const std::string& format) const {
  const QByteArray name = QByteArray::fromStdString(format).toLower();
  QWidget* client = impl_->paintTarget->widget;
  if (client == nullptr || name.isEmpty() || !QImageWriter::supportedImageFormats().contains(name)) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!client->grab().toImage().save(&buffer, name.constData())) return {};
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

}  // namespace Platform::Ui
