#include "platform/ui/tool_bar_window.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "edit_placement.h"
#include "icon_store.h"
#include "text.h"

namespace Platform::Ui {

namespace {
// An edit given no width, as on the ribbon.
constexpr int kDefaultEditWidth = 60;
}  // namespace

struct ToolBarWindow::Impl {
  struct Control {
    int id = 0;
    ControlKind kind = ControlKind::Button;
    std::wstring caption, tooltip, description, text, label;
    bool enabled = true, checked = false, hidden = false;
    int width = 0;
    QWidget* widget = nullptr;
    QToolButton* button = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* trailing = nullptr;
    QFrame* separator = nullptr;
  };
  ToolBarWindow& owner;
  QWidget* bar = nullptr;
  QHBoxLayout* row = nullptr;
  std::vector<Control> controls;
  int iconSize = 16;

  explicit Impl(ToolBarWindow& window) : owner(window) {}

  Control& At(int index) { return controls.at(static_cast<std::size_t>(index)); }
  const Control& At(int index) const { return controls.at(static_cast<std::size_t>(index)); }

  void Apply(int index) {
    Control& control = At(index);
    QString tip = ToQString(control.tooltip);
    if (!control.description.empty() && control.description != control.tooltip)
      tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + ToQString(control.description);
    control.widget->setToolTip(tip);
    control.widget->setEnabled(control.enabled);
    control.widget->setVisible(!control.hidden);
    if (control.button) {
      const QPixmap pixmap = CommandPixmap(control.id, iconSize);
      control.button->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
      control.button->setIconSize(QSize(iconSize, iconSize));
      // A missing image leaves the caption alone; a toolbar button with an image shows only it.
      control.button->setToolButtonStyle(pixmap.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
      control.button->setText(ToQString(control.caption));
      control.button->setChecked(control.checked);
    }
    if (control.edit) {
      if (control.edit->text() != ToQString(control.text)) control.edit->setText(ToQString(control.text));
      control.trailing->setText(ToQString(control.label));
      control.trailing->setVisible(!control.label.empty());
      if (owner.measureEdit) PlaceEdit(control);
    }
    if (control.kind == ControlKind::Bitmap) {
      auto* picture = static_cast<QLabel*>(control.widget);
      const QPixmap pixmap = CommandPixmap(control.id, iconSize);
      if (pixmap.isNull()) {
        picture->setText(ToQString(control.caption));
      } else {
        picture->setPixmap(pixmap);
      }
    }
  }

  // Places an edit's field and its label behind it where the theme's measure puts them, as the
  // ribbon's edits are placed.
  void PlaceEdit(Control& control) {
    QWidget* box = control.widget;
    delete box->layout();
    const QFontMetrics font(box->font());
    EditMetrics metrics;
    metrics.spaceHeight = font.height();
    metrics.ownLabelWidth = control.label.empty() ? 0 : font.horizontalAdvance(ToQString(control.label));
    metrics.setWidth = control.width > 0 ? control.width : kDefaultEditWidth;
    const EditLayout layout = owner.measureEdit(metrics);
    box->setFixedSize(std::max(layout.width, 1), std::max(layout.height, 1));
    PlaceEditField(*control.edit, *control.trailing, layout, metrics.ownLabelWidth);
  }
};

ToolBarWindow::ToolBarWindow() : impl_(std::make_unique<Impl>(*this)) {
  impl_->bar = new QWidget;
  impl_->bar->setObjectName(QStringLiteral("toolbar"));
  impl_->row = new QHBoxLayout(impl_->bar);
  impl_->row->setContentsMargins(2, 2, 2, 2);
  impl_->row->setSpacing(1);
  impl_->row->addStretch(1);
  Attach(impl_->bar);
}

ToolBarWindow::~ToolBarWindow() = default;

int ToolBarWindow::AddControl(int id, ControlKind kind) {
  const int index = static_cast<int>(impl_->controls.size());
  Impl::Control control;
  control.id = id;
  control.kind = kind;
  switch (kind) {
    case ControlKind::Button: {
      control.button = new QToolButton(impl_->bar);
      control.button->setAutoRaise(true);
      control.button->setCheckable(true);
      QObject::connect(control.button, &QToolButton::clicked, control.button, [this, index] {
        Impl::Control& self = impl_->At(index);
        self.button->setChecked(self.checked);
        if (onExecute) onExecute(index);
      });
      control.widget = control.button;
      break;
    }
    case ControlKind::Edit: {
      auto* box = new QWidget(impl_->bar);
      auto* row = new QHBoxLayout(box);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(3);
      control.edit = new QLineEdit(box);
      row->addWidget(control.edit);
      control.trailing = new QLabel(box);
      row->addWidget(control.trailing);
      QObject::connect(control.edit, &QLineEdit::textEdited, control.edit, [this, index](const QString& text) {
        impl_->At(index).text = ToWide(text);
        if (onTextChanged) onTextChanged(index, ToWide(text));
      });
      QObject::connect(control.edit, &QLineEdit::returnPressed, control.edit, [this, index] {
        if (onExecute) onExecute(index);
      });
      control.widget = box;
      break;
    }
    case ControlKind::Bitmap: control.widget = new QLabel(impl_->bar); break;
  }
  control.separator = new QFrame(impl_->bar);
  control.separator->setFrameShape(QFrame::VLine);
  control.separator->setFrameShadow(QFrame::Sunken);
  control.separator->hide();
  // Before the closing stretch.
  impl_->row->insertWidget(impl_->row->count() - 1, control.separator);
  impl_->row->insertWidget(impl_->row->count() - 1, control.widget);
  impl_->controls.push_back(control);
  impl_->Apply(index);
  return index;
}

int ToolBarWindow::GetControlCount() const { return static_cast<int>(impl_->controls.size()); }
int ToolBarWindow::GetId(int index) const { return impl_->At(index).id; }
ToolBarHost::ControlKind ToolBarWindow::GetKind(int index) const { return impl_->At(index).kind; }

#define KELO_TOOLBAR_FIELD(Setter, Type, field)       \
  void ToolBarWindow::Setter(int index, Type value) { \
    impl_->At(index).field = value;                   \
    impl_->Apply(index);                              \
  }

KELO_TOOLBAR_FIELD(SetCaption, const std::wstring&, caption)
KELO_TOOLBAR_FIELD(SetTooltip, const std::wstring&, tooltip)
KELO_TOOLBAR_FIELD(SetDescription, const std::wstring&, description)
KELO_TOOLBAR_FIELD(SetEnabled, bool, enabled)
KELO_TOOLBAR_FIELD(SetChecked, bool, checked)
KELO_TOOLBAR_FIELD(SetHidden, bool, hidden)
KELO_TOOLBAR_FIELD(SetText, const std::wstring&, text)
KELO_TOOLBAR_FIELD(SetLabel, const std::wstring&, label)

#undef KELO_TOOLBAR_FIELD

std::wstring ToolBarWindow::GetCaption(int index) const { return impl_->At(index).caption; }
std::wstring ToolBarWindow::GetTooltip(int index) const { return impl_->At(index).tooltip; }
std::wstring ToolBarWindow::GetDescription(int index) const { return impl_->At(index).description; }
bool ToolBarWindow::IsEnabled(int index) const { return impl_->At(index).enabled; }
bool ToolBarWindow::IsChecked(int index) const { return impl_->At(index).checked; }
bool ToolBarWindow::IsHidden(int index) const { return impl_->At(index).hidden; }
std::wstring ToolBarWindow::GetText(int index) const { return impl_->At(index).text; }

void ToolBarWindow::SetBeginGroup(int index, bool begin) { impl_->At(index).separator->setVisible(begin); }

void ToolBarWindow::SetWidth(int index, int width) {
  Impl::Control& control = impl_->At(index);
  if (width <= 0) return;
  control.width = width;
  if (control.edit && measureEdit) {
    impl_->Apply(index);
    return;
  }
  QWidget* field = control.edit ? static_cast<QWidget*>(control.edit) : control.widget;
  field->setFixedWidth(width);
}

void ToolBarWindow::SetRightAligned(int index, bool right) {
  if (QLineEdit* edit = impl_->At(index).edit) edit->setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
}

void ToolBarWindow::SetIconSize(int size) {
  impl_->iconSize = size;
  for (int index = 0; index < GetControlCount(); ++index) impl_->Apply(index);
}

int ToolBarWindow::MeasureText(const std::wstring& text) const {
  return impl_->bar->fontMetrics().horizontalAdvance(ToQString(text));
}

void* ToolBarWindow::ControlWidget(int index) const { return impl_->At(index).widget; }

}  // namespace Platform::Ui
