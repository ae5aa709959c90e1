#pragma once
// The toolkit window of a Dialog: closing it asks the dialog's close rule, pressing Esc asks it for
// Cancel, Enter clicks the default button; neither closes the window by itself. An embedded dialog
// without a default button leaves Enter to the window it sits in. Painting and mouse input go to
// the dialog when it asks for them.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <functional>

#include "platform/ui/input_event.h"

namespace Platform::Ui::Detail {

class DialogWidget : public QWidget {
 public:
  DialogWidget() : QWidget(nullptr, Qt::Dialog) {}

  std::function<void()> onCancel;
  std::function<void()> onClose;
  // Whether a default button took Enter.
  std::function<bool()> onDefault;
  // Draws the background; null leaves the toolkit's.
  std::function<void(QPainter&)> onPaint;
  std::function<void(InputKind, QPoint)> onMouse;
  std::function<void()> onLeave;
  std::function<void(QSize)> onResize;
  // Ctrl+Tab (true) and Ctrl+Shift+Tab (false), left by the control that has the focus.
  std::function<void(bool)> onNextPage;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (onClose) {
      onClose();
    } else if (onCancel) {
      onCancel();
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && onCancel) {
      onCancel();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onDefault) {
      if (!onDefault() && !isWindow()) event->ignore();
    } else if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
               event->modifiers().testFlag(Qt::ControlModifier) && onNextPage) {
      onNextPage(event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier));
    } else {
      QWidget::keyPressEvent(event);
    }
  }

  void paintEvent(QPaintEvent* event) override {
    if (!onPaint) {
      QWidget::paintEvent(event);
      return;
    }
    QPainter painter(this);
    onPaint(painter);
  }

  void mouseMoveEvent(QMouseEvent* event) override { Mouse(InputKind::MouseMove, event); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Mouse(InputKind::ButtonDown, event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Mouse(InputKind::ButtonUp, event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (onResize) onResize(event->size());
  }
  void leaveEvent(QEvent*) override {
    if (onLeave) onLeave();
  }

 private:
  void Mouse(InputKind kind, QMouseEvent* event) {
    if (onMouse) onMouse(kind, event->position().toPoint());
  }
};

}  // namespace Platform::Ui::Detail
