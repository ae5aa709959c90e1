#include "platform/ui/status_bar_window.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "text.h"

namespace Platform::Ui {

namespace {

// Hands an edit's keys and focus loss to the bar's owner before the edit sees them.
class EditFilter : public QObject {
 public:
  EditFilter(StatusBarWindow& bar, int index, QObject* parent) : QObject(parent), bar_(bar), index_(index) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      if (bar_.onEditFocusLost) bar_.onEditFocusLost(index_);
      return false;
    }
    if (event->type() != QEvent::KeyPress || !bar_.onEditInput) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    InputEvent down;
    down.kind = InputKind::KeyDown;
    down.virtualKey = VirtualKeyFromToolkit(key->key());
    if (key->modifiers() & Qt::ControlModifier) down.modifiers |= Modifier::Control;
    if (key->modifiers() & Qt::ShiftModifier) down.modifiers |= Modifier::Shift;
    bool consumed = bar_.onEditInput(index_, down);
    const QString text = key->text();
    if (!consumed && !text.isEmpty()) {
      InputEvent typed = down;
      typed.kind = InputKind::Char;
      typed.character = text.toUcs4().value(0);
      consumed = bar_.onEditInput(index_, typed);
    }
    return consumed;
  }

 private:
  StatusBarWindow& bar_;
  int index_;
};

// Reports the bar's own resizes.
class ResizeFilter : public QObject {
 public:
  ResizeFilter(StatusBarWindow& bar, QObject* parent) : QObject(parent), bar_(bar) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && bar_.onResized) bar_.onResized();
    return QObject::eventFilter(watched, event);
  }

 private:
  StatusBarWindow& bar_;
};

}  // namespace

struct StatusBarWindow::Impl {
  struct Pane {
    int id = 0;
    PaneKind kind = PaneKind::Text;
    QWidget* widget = nullptr;
    int width = 0;
    int icon = 0;
    bool hidden = false;
    std::wstring text;
  };
  QWidget* bar = nullptr;
  QHBoxLayout* row = nullptr;
  std::vector<Pane> panes;
  // The pane that had the keyboard focus when it was disabled: it takes it back when enabled
  // again (a find box disabled while its search runs keeps the typing).
  QPointer<QWidget> refocus;

  Pane& At(int index) { return panes.at(static_cast<std::size_t>(index)); }
  const Pane& At(int index) const { return panes.at(static_cast<std::size_t>(index)); }

  // A button is never narrower than the text it shows.
  static int ShownWidth(const Pane& pane) {
    auto* button = qobject_cast<QToolButton*>(pane.widget);
    if (!button || button->text().isEmpty()) return std::max(pane.width, 0);
    return std::max(pane.width, button->sizeHint().width());
  }
};

StatusBarWindow::StatusBarWindow() : impl_(std::make_unique<Impl>()) {
  impl_->bar = new QWidget;
  impl_->row = new QHBoxLayout(impl_->bar);
  impl_->row->setContentsMargins(0, 0, 0, 0);
  impl_->row->setSpacing(0);
  impl_->bar->installEventFilter(new ResizeFilter(*this, impl_->bar));
  Attach(impl_->bar);
}

StatusBarWindow::~StatusBarWindow() = default;

int StatusBarWindow::AddPane(int id, PaneKind kind) {
  const int index = static_cast<int>(impl_->panes.size());
  QWidget* widget = nullptr;
  switch (kind) {
    case PaneKind::Text:
    case PaneKind::Label: widget = new QLabel; break;
    case PaneKind::Button:
    case PaneKind::MenuButton: {
      auto* button = new QToolButton;
      button->setAutoRaise(true);
      button->setCheckable(true);
      // The owner decides the checked state from the action's.
      QObject::connect(button, &QToolButton::clicked, button, [this, index, button] {
        button->setChecked(!button->isChecked());
        if (onClick) onClick(index);
      });
      widget = button;
      break;
    }
    case PaneKind::Edit: {
      auto* edit = new QLineEdit;
      edit->installEventFilter(new EditFilter(*this, index, edit));
      widget = edit;
      break;
    }
    case PaneKind::Slider: {
      auto* slider = new QSlider(Qt::Horizontal);
      slider->setRange(0, 1000);
      slider->setSingleStep(5);
      slider->setPageStep(50);
      QObject::connect(slider, &QSlider::actionTriggered, slider, [this, index, slider](int action) {
        int code = kEndScroll;
        switch (action) {
          case QAbstractSlider::SliderSingleStepAdd: code = kLineDown; break;
          case QAbstractSlider::SliderSingleStepSub: code = kLineUp; break;
          case QAbstractSlider::SliderPageStepAdd: code = kPageDown; break;
          case QAbstractSlider::SliderPageStepSub: code = kPageUp; break;
          case QAbstractSlider::SliderToMinimum: code = kTop; break;
          case QAbstractSlider::SliderToMaximum: code = kBottom; break;
          case QAbstractSlider::SliderMove: code = kThumbTrack; break;
          default: return;
        }
        if (onSlider) onSlider(index, code, slider->sliderPosition());
      });
      widget = slider;
      break;
    }
    case PaneKind::Spacer: widget = new QWidget; break;
  }
  impl_->row->addWidget(widget);
  Impl::Pane pane;
  pane.id = id;
  pane.kind = kind;
  pane.widget = widget;
  impl_->panes.push_back(pane);
  SetWidth(index, 0);
  return index;
}

int StatusBarWindow::GetPaneCount() const { return static_cast<int>(impl_->panes.size()); }

int StatusBarWindow::FindPane(int id) const {
  for (std::size_t i = 0; i < impl_->panes.size(); ++i)
    if (impl_->panes[i].id == id) return static_cast<int>(i);
  return -1;
}

int StatusBarWindow::GetPaneId(int index) const { return impl_->At(index).id; }
StatusBarHost::PaneKind StatusBarWindow::GetPaneKind(int index) const { return impl_->At(index).kind; }
int StatusBarWindow::GetWidth(int index) const {
  const Impl::Pane& pane = impl_->At(index);
  return qobject_cast<QToolButton*>(pane.widget) ? Impl::ShownWidth(pane) : pane.width;
}

void StatusBarWindow::SetWidth(int index, int width) {
  Impl::Pane& pane = impl_->At(index);
  pane.width = width;
  pane.widget->setFixedWidth(Impl::ShownWidth(pane));
}

void StatusBarWindow::SetStretch(int index, bool stretch) {
  Impl::Pane& pane = impl_->At(index);
  if (stretch) {
    pane.widget->setMinimumWidth(pane.width);
    pane.widget->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  impl_->row->setStretchFactor(pane.widget, stretch ? 1 : 0);
}

void StatusBarWindow::SetPadding(int index, const Spacing& padding) {
  if (auto* label = qobject_cast<QLabel*>(impl_->At(index).widget))
    label->setContentsMargins(padding.left, padding.top, padding.right, padding.bottom);
}

void StatusBarWindow::SetMargins(int, const Spacing&) {}

void StatusBarWindow::SetBorders(int, bool) {}

std::wstring StatusBarWindow::GetText(int index) const { return impl_->At(index).text; }

void StatusBarWindow::GetEditSelection(int index, std::size_t& start, std::size_t& end) const {
  const auto* edit = qobject_cast<const QLineEdit*>(impl_->At(index).widget);
  if (!edit) {
    StatusBarHost::GetEditSelection(index, start, end);
    return;
  }
  if (edit->hasSelectedText()) {
    start = static_cast<std::size_t>(edit->selectionStart());
    end = start + static_cast<std::size_t>(edit->selectionLength());
  } else {
    start = end = static_cast<std::size_t>(edit->cursorPosition());
  }
}

void StatusBarWindow::SetEditSelection(int index, std::size_t start, std::size_t end) {
  auto* edit = qobject_cast<QLineEdit*>(impl_->At(index).widget);
  if (!edit) return;
  if (start == end)
    edit->setCursorPosition(static_cast<int>(start));
  else
    edit->setSelection(static_cast<int>(start), static_cast<int>(end - start));
}

void StatusBarWindow::SetText(int index, const std::wstring& text) {
  Impl::Pane& pane = impl_->At(index);
  pane.text = text;
  if (auto* label = qobject_cast<QLabel*>(pane.widget)) label->setText(ToQString(text));
  if (auto* edit = qobject_cast<QLineEdit*>(pane.widget)) edit->setText(ToQString(text));
  if (auto* button = qobject_cast<QToolButton*>(pane.widget)) {
    button->setText(ToQString(text));
    button->setFixedWidth(Impl::ShownWidth(pane));
  }
}

void StatusBarWindow::SetTooltip(int index, const std::wstring& text) {
  impl_->At(index).widget->setToolTip(ToQString(text));
}

void StatusBarWindow::SetIcon(int index, int iconId) { impl_->At(index).icon = iconId; }
int StatusBarWindow::GetIcon(int index) const { return impl_->At(index).icon; }
void StatusBarWindow::SetEnabled(int index, bool enabled) {
  QWidget* widget = impl_->At(index).widget;
  if (!enabled && widget->hasFocus()) impl_->refocus = widget;
  widget->setEnabled(enabled);
  if (!enabled || impl_->refocus != widget) return;
  impl_->refocus = nullptr;
  // Back only from where disabling sent the focus: nowhere, or another pane of the bar.
  QWidget* now = QApplication::focusWidget();
  if (!now || impl_->bar->isAncestorOf(now)) widget->setFocus(Qt::OtherFocusReason);
}

void StatusBarWindow::SetChecked(int index, bool checked) {
  if (auto* button = qobject_cast<QToolButton*>(impl_->At(index).widget)) button->setChecked(checked);
}

void StatusBarWindow::SetHidden(int index, bool hidden) {
  Impl::Pane& pane = impl_->At(index);
  pane.hidden = hidden;
  pane.widget->setVisible(!hidden);
}

bool StatusBarWindow::IsHidden(int index) const { return impl_->At(index).hidden; }

void StatusBarWindow::SetSliderPosition(int index, int position) {
  if (auto* slider = qobject_cast<QSlider*>(impl_->At(index).widget)) {
    const QSignalBlocker quiet(slider);
    slider->setValue(position);
  }
}

int StatusBarWindow::GetSliderPosition(int index) const {
  const auto* slider = qobject_cast<QSlider*>(impl_->At(index).widget);
  return slider ? slider->value() : 0;
}

int StatusBarWindow::GetLeft(int index) const {
  int left = 0;
  for (int i = 0; i < index; ++i)
    if (!impl_->At(i).hidden) left += std::max(impl_->At(i).widget->width(), 0);
  return left;
}

int StatusBarWindow::MeasureText(const std::wstring& text) const {
  return impl_->bar->fontMetrics().horizontalAdvance(ToQString(text));
}

int StatusBarWindow::GetFrameClientWidth() const {
  const QWidget* top = impl_->bar->window();
  return top ? top->width() : impl_->bar->width();
}

void StatusBarWindow::SetFontFace(const std::wstring& face) {
  QFont font = impl_->bar->font();
  font.setFamily(ToQString(face));
  impl_->bar->setFont(font);
  for (const Impl::Pane& pane : impl_->panes)
    if (qobject_cast<QToolButton*>(pane.widget)) pane.widget->setFixedWidth(Impl::ShownWidth(pane));
}

void StatusBarWindow::SetMinimumHeight(int height) { impl_->bar->setMinimumHeight(height); }
void StatusBarWindow::SetVisible(bool visible) { impl_->bar->setVisible(visible); }
bool StatusBarWindow::IsVisible() const { return impl_->bar->isVisible(); }

void StatusBarWindow::GetMenuPoint(int index, int& x, int& y) const {
  const QPoint at = impl_->At(index).widget->mapToGlobal(QPoint(0, 0));
  x = at.x();
  y = at.y();
}

void* StatusBarWindow::PaneWidget(int index) const { return impl_->At(index).widget; }

}  // namespace Platform::Ui
