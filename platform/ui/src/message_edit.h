#pragma once
// A message of several lines in a dialog: Enter is the dialog's (its default button), Ctrl+Enter
// breaks the line, Tab moves on to the next control.

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace Platform::Ui::Detail {

class MessageEdit : public QPlainTextEdit {
 public:
  explicit MessageEdit(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
      QPlainTextEdit::keyPressEvent(event);
      return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
      textCursor().insertText(QStringLiteral("\n"));
      event->accept();
    } else {
      // Up to the dialog, whose Enter is its default button.
      event->ignore();
    }
  }
};

}  // namespace Platform::Ui::Detail
