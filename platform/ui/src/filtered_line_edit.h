#pragma once
// A line edit that asks an EditFilter before each typed character goes in and after each key
// release.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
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
  // Runs when the edit has lost the focus.
  std::function<void()> onLeave;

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

  // Gives the edit a spin range: the arrow keys and two arrow buttons at its right end step its
  // whole number by one within [low, high]. Text that is no number steps from `low`.
  void SetSpinRange(int low, int high) {
    spinLow_ = std::min(low, high);
    spinHigh_ = std::max(low, high);
    if (!up_) {
      up_ = new QToolButton(this);
      down_ = new QToolButton(this);
      up_->setArrowType(Qt::UpArrow);
      down_->setArrowType(Qt::DownArrow);
      for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setCursor(Qt::ArrowCursor);
      }
      connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
      connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    }
    PlaceSpinButtons();
  }

  void Step(int direction) {
    if (!up_) return;
    bool number = false;
    const long long value = text().toLongLong(&number);
    const long long next = number ? std::clamp<long long>(value + direction, spinLow_, spinHigh_) : spinLow_;
    setText(QString::number(next));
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
    // The whole value is selected however the edit was entered, so that what is typed replaces
    // it; after the click that gave the focus, which would otherwise place the caret instead.
    if (event->reason() == Qt::MouseFocusReason || event->reason() == Qt::TabFocusReason ||
        event->reason() == Qt::BacktabFocusReason || event->reason() == Qt::ShortcutFocusReason) {
      QPointer<FilteredLineEdit> self(this);
      QTimer::singleShot(0, this, [self] {
        if (self && self->hasFocus()) self->selectAll();
      });
    }
  }

  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    if (onLeave) onLeave();
  }

  void resizeEvent(QResizeEvent* event) override {
    QLineEdit::resizeEvent(event);
    PlaceSpinButtons();
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (up_ && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
      Step(event->key() == Qt::Key_Up ? 1 : -1);
      event->accept();
      return;
    }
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
  void PlaceSpinButtons() {
    if (!up_) return;
    const int width = std::max(12, height() * 3 / 5);
    const int half = height() / 2;
    up_->setGeometry(this->width() - width, 0, width, half);
    down_->setGeometry(this->width() - width, half, width, height() - half);
    setTextMargins(0, 0, width, 0);
  }

  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  int spinLow_ = 0, spinHigh_ = 0;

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
