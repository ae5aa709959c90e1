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
  runs_.clear();
  label->setTextFormat(Qt::PlainText);
  label->setText(ToQString(text));
  Place(screenPoint);
}

void TipWindow::ShowRichAt(const std::vector<TipTextRun>& runs, Math::IntegerPoint screenPoint) {
  auto* label = static_cast<QLabel*>(NativeWidget());
  runs_ = runs;
  QString html;
  for (const TipTextRun& run : runs) {
    QString piece = ToQString(run.text).toHtmlEscaped();
    if (run.bold) piece = "<b>" + piece + "</b>";
    if (run.italic) piece = "<i>" + piece + "</i>";
    if (run.colored)
      piece = QString("<span style=\"color:#%1\">").arg(run.rgb & 0xFFFFFF, 6, 16, QChar('0')) + piece + "</span>";
    html += piece;
  }
  label->setTextFormat(Qt::RichText);
  label->setText("<span style=\"white-space:pre\">" + html + "</span>");
  Place(screenPoint);
}

void TipWindow::Place(Math::IntegerPoint screenPoint) {
  auto* label = static_cast<QLabel*>(NativeWidget());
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

std::wstring TipWindow::Text() const {
  if (runs_.empty()) return ToWide(static_cast<QLabel*>(NativeWidget())->text());
  std::wstring text;
  for (const TipTextRun& run : runs_) text += run.text;
  return text;
}

}  // namespace Platform::Ui
