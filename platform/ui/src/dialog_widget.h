#pragma once
// The toolkit window of a Dialog: closing it or pressing Esc asks the dialog for Cancel, Enter
// clicks the default button; neither closes the window by itself.

#include <QKeyEvent>
#include <QWidget>

#include <functional>

namespace Platform::Ui::Detail {

class DialogWidget : public QWidget {
 public:
  DialogWidget() : QWidget(nullptr, Qt::Dialog) {}

  std::function<void()> onCancel;
  std::function<void()> onDefault;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (onCancel) onCancel();
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && onCancel) {
      onCancel();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onDefault) {
      onDefault();
    } else {
      QWidget::keyPressEvent(event);
    }
  }
};

}  // namespace Platform::Ui::Detail
