#pragma once
// The push button of a dialog: the toolkit's own, or, once it has pictures, drawn by them alone in
// its size: disabled, held down, under the mouse or normal, a missing held or hot picture standing
// back for the hot or the normal one.

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <array>

namespace Platform::Ui::Detail {

class DialogButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

  enum Picture { kNormal, kHot, kPressed, kDisabled };

  void SetPictures(const std::array<QPixmap, 4>& pictures) {
    pictures_ = pictures;
    setAttribute(Qt::WA_Hover);
    update();
  }
  bool HasPictures() const { return !pictures_[kNormal].isNull(); }

  // The picture the button shows now.
  Picture Shown() const {
    if (!isEnabled()) return pictures_[kDisabled].isNull() ? kNormal : kDisabled;
    const bool hot = underMouse() && !pictures_[kHot].isNull();
    if (isDown()) return !pictures_[kPressed].isNull() ? kPressed : hot ? kHot : kNormal;
    return hot ? kHot : kNormal;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!HasPictures()) {
      QPushButton::paintEvent(event);
      return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, pictures_[Shown()]);
  }

 private:
  std::array<QPixmap, 4> pictures_;
};

}  // namespace Platform::Ui::Detail
