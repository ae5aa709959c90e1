#include "platform/ui/message_bar_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

#include "text.h"

namespace Platform::Ui {

namespace {

class BarWidget : public QWidget {
 public:
  explicit BarWidget(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    text = new QLabel(this);
    text->setTextFormat(Qt::PlainText);
    close = new QToolButton(this);
    close->setAutoRaise(true);
    close->setText(QStringLiteral("\u00D7"));
    layout->addWidget(icon);
    // The text stands 20 pixels right of the icon.
    layout->addSpacing(20);
    layout->addWidget(text, 1);
    layout->addWidget(close);
  }
  QLabel* icon;
  QLabel* text;
  QToolButton* close;
};

}  // namespace

MessageBarWindow::MessageBarWindow(Window* parent) {
  auto* widget = new BarWidget(parent ? static_cast<QWidget*>(parent->NativeWidget()) : nullptr);
  Attach(widget);
  QObject::connect(widget->close, &QToolButton::clicked, widget, [this] { PressClose(); });
}

MessageBarWindow::~MessageBarWindow() = default;

void MessageBarWindow::SetMessage(const std::wstring& text) {
  static_cast<BarWidget*>(NativeWidget())->text->setText(ToQString(text));
}

std::wstring MessageBarWindow::Message() const { return ToWide(static_cast<BarWidget*>(NativeWidget())->text->text()); }

void MessageBarWindow::SetCloseTooltip(const std::wstring& text) {
  static_cast<BarWidget*>(NativeWidget())->close->setToolTip(ToQString(text));
}

std::wstring MessageBarWindow::CloseTooltip() const {
  return ToWide(static_cast<BarWidget*>(NativeWidget())->close->toolTip());
}

void MessageBarWindow::SetBarEnabled(bool enabled) { static_cast<BarWidget*>(NativeWidget())->setEnabled(enabled); }

void MessageBarWindow::PressClose() {
  if (onClose) onClose();
  Hide();
}

}  // namespace Platform::Ui
