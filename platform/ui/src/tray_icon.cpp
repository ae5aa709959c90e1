#include "platform/ui/tray_icon.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include "text.h"

namespace Platform::Ui {

namespace {

// How often the desktop is asked whether its notification area came or went: the toolkit says so
// only when asked.
constexpr int kAvailabilityPollMilliseconds = 1000;

class QtTrayIcon final : public TrayIcon {
 public:
  QtTrayIcon() : available_(QSystemTrayIcon::isSystemTrayAvailable()) {
    QObject::connect(&icon_, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
      unsigned message = 0;
      switch (reason) {
        case QSystemTrayIcon::Context: message = kRightButtonUp; break;
        case QSystemTrayIcon::Trigger: message = kLeftButtonUp; break;
        case QSystemTrayIcon::DoubleClick: message = kLeftButtonDoubleClick; break;
        case QSystemTrayIcon::MiddleClick: message = kMiddleButtonUp; break;
        default: return;
      }
      const QPoint at = QCursor::pos();
      if (onMouse) onMouse(message, at.x(), at.y());
    });
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      const bool now = QSystemTrayIcon::isSystemTrayAvailable();
      if (now == available_) return;
      available_ = now;
      if (!now) icon_.hide();
      if (onAvailabilityChanged) onAvailabilityChanged(now);
    });
    poll_.start(kAvailabilityPollMilliseconds);
  }

  bool Available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

  bool Show(std::span<const std::uint8_t> picture, const std::wstring& tip) override {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    QPixmap pixmap;
    if (!picture.empty()) {
      pixmap.loadFromData(picture.data(), static_cast<unsigned>(picture.size()));
    }
    if (pixmap.isNull()) {
      // The area shows no icon without a picture: a blank one keeps the place clickable.
      pixmap = QPixmap(16, 16);
      pixmap.fill(Qt::transparent);
    }
    icon_.setIcon(QIcon(pixmap));
    icon_.setToolTip(ToQString(tip));
    icon_.show();
    return icon_.isVisible();
  }

  void Hide() override { icon_.hide(); }

  bool Shown() const override { return icon_.isVisible(); }

  Math::RECT Place() const override {
    if (!icon_.isVisible()) return {};
    const QRect place = icon_.geometry();
    return {place.left(), place.top(), place.left() + place.width(), place.top() + place.height()};
  }

  bool ShowMessage(const std::wstring& title, const std::wstring& text, int milliseconds) override {
    if (!icon_.isVisible() || !QSystemTrayIcon::supportsMessages()) return false;
    icon_.showMessage(ToQString(title), ToQString(text), QSystemTrayIcon::NoIcon, milliseconds);
    return true;
  }

 private:
  QSystemTrayIcon icon_;
  QTimer poll_;
  bool available_;
};

}  // namespace

std::unique_ptr<TrayIcon> MakeTrayIcon() { return std::make_unique<QtTrayIcon>(); }

}  // namespace Platform::Ui
