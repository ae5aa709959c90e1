#pragma once
// A line edit that asks an EditFilter before each typed character goes in and after each key
// release.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

#include "platform/ui/edit_filter.h"
#include "text.h"

namespace Platform::Ui::Detail {

class FilteredLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  EditFilter filter;
  // Runs when the edit takes the focus, before the edit's own handling.
  std::function<void()> onFocus;

  // Offers `c` to the filter as a typed character would be; whether it went in.
  bool Type(char32_t c) {
    if (filter.onChar && !filter.onChar(c, State())) return false;
    if (c == 8) {
      backspace();
    } else if (c != 13) {
      insert(QString::fromUcs4(&c, 1));
    }
    return true;
  }

  // The key-up correction, as after a key release.
  void KeyUp() {
    if (!filter.onKeyUp) return;
    std::wstring text = ToWide(this->text());
    if (filter.onKeyUp(text)) setText(ToQString(text));
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    if (onFocus) onFocus();
    QLineEdit::focusInEvent(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    const QString typed = event->text();
    // Keys without a character (arrows, Home, Delete) and Escape move or leave the edit as usual.
    if (!filter.onChar || typed.isEmpty() || event->key() == Qt::Key_Escape) {
      QLineEdit::keyPressEvent(event);
      return;
    }
    const auto characters = typed.toUcs4();
    for (const char32_t c : characters) {
      if (!filter.onChar(c, State())) {
        event->accept();
        return;
      }
    }
    QLineEdit::keyPressEvent(event);
  }

  void keyReleaseEvent(QKeyEvent* event) override {
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) KeyUp();
  }

 private:
  EditState State() const {
    EditState state;
    state.text = ToWide(text());
    if (hasSelectedText()) {
      state.start = static_cast<std::size_t>(selectionStart());
      state.end = static_cast<std::size_t>(selectionEnd());
    } else {
      state.start = state.end = static_cast<std::size_t>(cursorPosition());
    }
    return state;
  }
};

}  // namespace Platform::Ui::Detail
