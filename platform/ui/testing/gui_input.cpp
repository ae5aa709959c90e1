#include "platform/ui/testing/gui_input.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace KeloTest {

namespace {

QWidget* WidgetOf(const Platform::Ui::Window& window) { return static_cast<QWidget*>(window.NativeWidget()); }

QWidget* ClientOf(const Platform::Ui::Window& window) {
  QWidget* widget = WidgetOf(window);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
  return widget;
}

Qt::KeyboardModifiers ToQt(unsigned modifiers) {
  Qt::KeyboardModifiers result;
  if (modifiers & 1) result |= Qt::ShiftModifier;
  if (modifiers & 2) result |= Qt::ControlModifier;
  if (modifiers & 4) result |= Qt::AltModifier;
  return result;
}

void SendMouse(QWidget* client, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  const QPointF local(at);
  QMouseEvent event(type, local, client->mapToGlobal(local), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(client, &event);
}

}  // namespace

void PressKeyWith(Platform::Ui::Window& window, int toolkitKey, unsigned modifiers) {
  QTest::keyClick(WidgetOf(window), static_cast<Qt::Key>(toolkitKey), ToQt(modifiers));
}

void ClickWith(Platform::Ui::Window& window, int x, int y, unsigned modifiers, bool right) {
  QTest::mouseClick(ClientOf(window), right ? Qt::RightButton : Qt::LeftButton, ToQt(modifiers), QPoint(x, y));
}

void TurnWheelAt(Platform::Ui::Window& window, int x, int y, int delta, unsigned modifiers) {
  QWidget* client = ClientOf(window);
  const QPointF at(x, y);
  QWheelEvent event(at, client->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, ToQt(modifiers),
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(client, &event);
}

void Drag(Platform::Ui::Window& window, int fromX, int fromY, int toX, int toY, int steps) {
  QWidget* client = ClientOf(window);
  SendMouse(client, QEvent::MouseButtonPress, QPoint(fromX, fromY), Qt::LeftButton, Qt::LeftButton);
  for (int i = 1; i <= steps; ++i) {
    const QPoint at(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    SendMouse(client, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
  }
  SendMouse(client, QEvent::MouseButtonRelease, QPoint(toX, toY), Qt::LeftButton, Qt::NoButton);
}

void PressKeyOnWidget(void* widget, int toolkitKey, unsigned modifiers) {
  auto* target = static_cast<QWidget*>(widget);
  QKeyEvent press(QEvent::KeyPress, toolkitKey, ToQt(modifiers));
  QKeyEvent release(QEvent::KeyRelease, toolkitKey, ToQt(modifiers));
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
}

void TypeOnWidget(void* widget, const std::string& text) {
  QTest::keyClicks(static_cast<QWidget*>(widget), QString::fromStdString(text));
}

std::wstring EditText(void* widget) {
  auto* edit = qobject_cast<QLineEdit*>(static_cast<QWidget*>(widget));
  return edit ? edit->text().toStdWString() : std::wstring();
}

int ToolkitKeyF(int number) { return Qt::Key_F1 + (number - 1); }
int ToolkitKeyEscape() { return Qt::Key_Escape; }
int ToolkitKeyPageDown() { return Qt::Key_PageDown; }
int ToolkitKeyBackspace() { return Qt::Key_Backspace; }
int ToolkitKeyDelete() { return Qt::Key_Delete; }

}  // namespace KeloTest
