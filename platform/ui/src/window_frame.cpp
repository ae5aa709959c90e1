#include "platform/ui/window_frame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Platform::Ui {

namespace {

Math::RECT ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

Math::RECT WindowFrame(const Window& window) {
  const auto* widget = static_cast<const QWidget*>(window.NativeWidget());
  return ToRect(widget->window()->frameGeometry());
}

void BringToFront(Window& window) {
  auto* widget = static_cast<QWidget*>(window.NativeWidget())->window();
  widget->raise();
  widget->activateWindow();
}

bool StartWindowMove(Window& window) {
  QWindow* handle = static_cast<QWidget*>(window.NativeWidget())->window()->windowHandle();
  return handle && handle->startSystemMove();
}

Math::RECT DesktopRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? ToRect(screen->geometry()) : Math::RECT{};
}

void SetApplicationStyleSheet(const std::string& styleSheet) {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    app->setStyleSheet(QString::fromStdString(styleSheet));
  }
}

bool HasApplicationStyleSheet() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  return app && !app->styleSheet().isEmpty();
}

}  // namespace Platform::Ui
