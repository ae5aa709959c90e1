#include "platform/ui/tip_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

#include "text.h"

namespace Platform::Ui {

TipWindow::TipWindow() {
  auto* label = new QLabel(nullptr, Qt::ToolTip);
  label->setAttribute(Qt::WA_ShowWithoutActivating);
  label->setFocusPolicy(Qt::NoFocus);
  label->setMargin(3);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setForegroundRole(QPalette::ToolTipText);
  label->setBackgroundRole(QPalette::ToolTipBase);
  label->setAutoFillBackground(true);
  Attach(label);
}

TipWindow::~TipWindow() = default;

void TipWindow::ShowAt(const std::wstring& text, Math::IntegerPoint screenPoint) {
  auto* label = static_cast<QLabel*>(NativeWidget());
  label->setText(ToQString(text));
  label->adjustSize();
  label->show();
  // Measured once shown: the style's polish and the window frame add to the text's size.
  const QSize size = label->frameGeometry().size();
  QPoint at(screenPoint.x, screenPoint.y);
  const QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
  }
  label->move(at);
}

std::wstring TipWindow::Text() const { return ToWide(static_cast<QLabel*>(NativeWidget())->text()); }

}  // namespace Platform::Ui
