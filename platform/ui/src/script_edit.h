#pragma once
// The multi-line editor of scripts: Enter breaks the line, Tab puts four blanks in place of the
// selection (kept out of the undo list) and never moves the focus on; a fixed-pitch face.

#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace Platform::Ui::Detail {

class ScriptEdit : public QPlainTextEdit {
 public:
  explicit ScriptEdit(QWidget* parent) : QPlainTextEdit(parent) {
    QFont face(QStringLiteral("Courier New"), 10);
    face.setStyleHint(QFont::Monospace);
    setFont(face);
    setTabChangesFocus(false);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
      const bool undo = isUndoRedoEnabled();
      setUndoRedoEnabled(false);
      textCursor().insertText(QStringLiteral("    "));
      setUndoRedoEnabled(undo);
      event->accept();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
  bool focusNextPrevChild(bool) override { return false; }
};

}  // namespace Platform::Ui::Detail
