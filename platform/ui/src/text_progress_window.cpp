#include "platform/ui/text_progress_window.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "text.h"

namespace Platform::Ui {

namespace {

QColor FromRgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QRect ToQRect(const Math::RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

class ProgressWidget : public QWidget {
 public:
  ProgressWidget(TextProgressWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  TextProgressPicture picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (owner_.onLayout) owner_.onLayout();
    QPainter painter(this);
    // The owner's background: a dialog's face colour.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (picture.empty) return;
    // A flat sunken edge, one pixel.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int unit = std::max(1, owner_.Dpi() / 96);
    for (int x = picture.barLeft; x < picture.barRight; ++x)
      painter.fillRect(x - unit, unit, 3 * unit, 21 * unit, FromRgb(TextProgressWindow::kBarColor));
    if (picture.text.empty()) return;
    const QString text = ToQString(picture.text);
    const QFontMetrics metrics(font());
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const auto draw = [&](const Math::RECT& region, std::uint32_t color) {
      const QRect clip = ToQRect(region).intersected(inner);
      if (clip.isEmpty()) return;
      painter.save();
      painter.setClipRect(clip);
      painter.setPen(FromRgb(color));
      if (picture.vertical) {
        painter.translate(picture.textX, picture.textY);
        painter.rotate(-90);
        painter.drawText(0, metrics.ascent(), text);
      } else {
        painter.drawText(picture.textX, picture.textY + metrics.ascent(), text);
      }
      painter.restore();
    };
    draw(picture.before, picture.textColor);
    draw(picture.bar, picture.overColor);
    draw(picture.after, picture.textColor);
  }

 private:
  TextProgressWindow& owner_;
};

}  // namespace

TextProgressWindow::TextProgressWindow(Window* parent) {
  auto* widget = new ProgressWidget(*this, parent ? static_cast<QWidget*>(parent->NativeWidget()) : nullptr);
  Attach(widget);
}

TextProgressWindow::~TextProgressWindow() = default;

void TextProgressWindow::SetPicture(const TextProgressPicture& picture) {
  static_cast<ProgressWidget*>(NativeWidget())->picture = picture;
}

const TextProgressPicture& TextProgressWindow::Picture() const {
  return static_cast<const ProgressWidget*>(NativeWidget())->picture;
}

Math::RECT TextProgressWindow::MeasureText(const std::wstring& text) const {
  const QFontMetrics metrics(static_cast<const QWidget*>(NativeWidget())->font());
  return Math::RECT{0, 0, metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

std::uint32_t TextProgressWindow::GetSystemColor(SystemColor color) const {
  const QPalette palette = static_cast<const QWidget*>(NativeWidget())->palette();
  QColor shown;
  switch (color) {
    case SystemColor::Highlight: shown = palette.color(QPalette::Highlight); break;
    case SystemColor::ButtonFace: shown = palette.color(QPalette::Button); break;
    case SystemColor::WindowText: shown = palette.color(QPalette::WindowText); break;
    case SystemColor::Window: shown = palette.color(QPalette::Base); break;
  }
  return static_cast<std::uint32_t>((shown.red() << 16) | (shown.green() << 8) | shown.blue());
}

}  // namespace Platform::Ui
