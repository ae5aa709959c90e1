#pragma once
// A check box whose text may break into lines at its width. Until asked to wrap it is the
// toolkit's own check box.

#include <QCheckBox>
#include <QPaintEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace Platform::Ui::Detail {

class WrappingCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

  static constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

  void SetWrapped() {
    wrapped_ = true;
    update();
  }
  bool IsWrapped() const { return wrapped_; }

  // The part beside the box that the text is laid out in.
  QRect TextRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!wrapped_) {
      QCheckBox::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString text = option.text;
    // The box alone, centred on the lines as the text is.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    style()->drawItemText(&painter, TextRect(), kTextFlags, option.palette, isEnabled(), text, QPalette::WindowText);
  }

  // Every line of the text takes the click, not only the first one's height.
  bool hitButton(const QPoint& pos) const override {
    return wrapped_ ? rect().contains(pos) : QCheckBox::hitButton(pos);
  }

 private:
  bool wrapped_ = false;
};

}  // namespace Platform::Ui::Detail
