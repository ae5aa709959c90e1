#include "platform/ui/dialog.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <mutex>
#include <optional>

#include "dialog_widget.h"
#include "platform/ui/gui_thread.h"
#include "text.h"

namespace Platform::Ui {

struct Dialog::Impl {
  Detail::DialogWidget* widget = nullptr;
  std::map<int, QWidget*> controls;
  int defaultButton = 0;
  int baseX = 0, baseY = 0;  // dialog base units in pixels
  QEventLoop* loop = nullptr;
  bool suspended = false;
  std::optional<int> endResult;
  // PostClose's result, written from any thread.
  std::mutex postedMutex;
  std::optional<int> posted;

  int Px(int units) const { return (units * baseX + 2) / 4; }
  int Py(int units) const { return (units * baseY + 4) / 8; }
};

Dialog::Dialog(const DialogTemplate& layout) : impl_(std::make_shared<Impl>()) {
  auto* widget = new Detail::DialogWidget;
  impl_->widget = widget;
  Attach(widget);
  widget->setWindowTitle(ToQString(layout.title));
  const QFontMetrics metrics(widget->font());
  // The average width of the Latin letters, rounded, as dialog base units are measured.
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  impl_->baseX = (letters / 26 + 1) / 2;
  impl_->baseY = metrics.height();
  widget->setFixedSize(impl_->Px(layout.width), impl_->Py(layout.height));
  for (const DialogControl& control : layout.controls) {
    QWidget* made = nullptr;
    const QString text = ToQString(control.text);
    switch (control.kind) {
      case ControlKind::PushButton:
      case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, widget);
        const int id = control.id;
        QObject::connect(button, &QPushButton::clicked, widget, [this, id] { OnCommand(id); });
        if (control.kind == ControlKind::DefaultPushButton) {
          button->setDefault(true);
          impl_->defaultButton = id;
        }
        made = button;
        break;
      }
      case ControlKind::Edit: made = new QLineEdit(text, widget); break;
      case ControlKind::Static: made = new QLabel(text, widget); break;
      case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, widget);
        const int id = control.id;
        QObject::connect(box, &QCheckBox::clicked, widget, [this, id] { OnCommand(id); });
        made = box;
        break;
      }
    }
    made->setGeometry(impl_->Px(control.x), impl_->Py(control.y), impl_->Px(control.width), impl_->Py(control.height));
    if (control.id != 0 || !impl_->controls.count(0)) impl_->controls[control.id] = made;
  }
  widget->onCancel = [this] { OnCommand(DialogResult::Cancel); };
  widget->onDefault = [this] {
    if (impl_->defaultButton != 0) Click(impl_->defaultButton);
  };
}

Dialog::~Dialog() {
  if (impl_->loop) impl_->loop->exit(DialogResult::Cancel);
}

bool Dialog::OnCommand(int id) {
  if (id == DialogResult::Ok || id == DialogResult::Cancel) {
    EndDialog(id);
    return true;
  }
  return false;
}

void Dialog::EndDialog(int result) {
  impl_->endResult = result;
  if (impl_->loop) impl_->loop->exit(result);
}

void Dialog::PostClose(int result) {
  {
    std::lock_guard lock(impl_->postedMutex);
    impl_->posted = result;
  }
  std::weak_ptr<Impl> weak = impl_;
  GuiThread::Post([weak, this] {
    auto impl = weak.lock();
    if (!impl || !impl->loop) return;  // gone, or not running yet: the run takes it up
    std::optional<int> posted;
    {
      std::lock_guard lock(impl->postedMutex);
      posted.swap(impl->posted);
    }
    if (posted) EndDialog(*posted);
  });
}

void Dialog::SuspendModal() {
  if (!impl_->loop || impl_->suspended) return;
  impl_->suspended = true;
  impl_->widget->hide();
  impl_->widget->setWindowModality(Qt::NonModal);
}

void Dialog::ResumeModal() {
  if (!impl_->suspended) return;
  impl_->suspended = false;
  impl_->widget->setWindowModality(Qt::ApplicationModal);
  impl_->widget->show();
}

bool Dialog::IsRunning() const { return impl_->loop != nullptr; }
bool Dialog::IsSuspended() const { return impl_->suspended; }

int Dialog::RunLoop(Window* parent) {
  if (impl_->loop) throw std::logic_error("the dialog runs already");
  QWidget* widget = impl_->widget;
  // Not re-parented: the window would then be deleted with its parent as well as with the dialog.
  // Application-wide modality blocks the parent all the same; the dialog opens over its centre.
  if (parent) {
    const QWidget* owner = static_cast<QWidget*>(parent->NativeWidget())->window();
    widget->move(owner->geometry().center() - widget->rect().center());
  }
  OnInitDialog();
  {
    // A close posted before the run ends it at once.
    std::lock_guard lock(impl_->postedMutex);
    if (impl_->posted) {
      impl_->endResult = *impl_->posted;
      impl_->posted.reset();
    }
  }
  if (impl_->endResult) return *std::exchange(impl_->endResult, std::nullopt);
  QEventLoop loop;
  impl_->loop = &loop;
  widget->setWindowModality(Qt::ApplicationModal);
  widget->show();
  const int result = loop.exec();
  impl_->loop = nullptr;
  impl_->suspended = false;
  impl_->endResult.reset();
  widget->hide();
  widget->setWindowModality(Qt::NonModal);
  return result;
}

bool Dialog::HasItem(int id) const { return impl_->controls.count(id) != 0; }

std::wstring Dialog::ItemText(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return {};
  QWidget* w = found->second;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return ToWide(edit->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return ToWide(button->text());
  if (auto* label = qobject_cast<QLabel*>(w)) return ToWide(label->text());
  return {};
}

void Dialog::SetItemText(int id, const std::wstring& text) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  QWidget* w = found->second;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(ToQString(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(ToQString(text));
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(ToQString(text));
  }
}

bool Dialog::IsChecked(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return false;
  auto* box = qobject_cast<QCheckBox*>(found->second);
  return box && box->isChecked();
}

void Dialog::SetChecked(int id, bool checked) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* box = qobject_cast<QCheckBox*>(found->second)) box->setChecked(checked);
}

void Dialog::EnableItem(int id, bool enabled) {
  auto found = impl_->controls.find(id);
  if (found != impl_->controls.end()) found->second->setEnabled(enabled);
}

bool Dialog::IsItemEnabled(int id) const {
  auto found = impl_->controls.find(id);
  return found != impl_->controls.end() && found->second->isEnabled();
}

void Dialog::Click(int id) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* button = qobject_cast<QAbstractButton*>(found->second)) {
    if (button->isEnabled()) button->click();
  }
}

Math::RECT Dialog::ItemRect(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return {};
  const QRect r = found->second->geometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Math::RECT Dialog::MapDialogRect(const Math::RECT& units) const {
  return {impl_->Px(units.left), impl_->Py(units.top), impl_->Px(units.right), impl_->Py(units.bottom)};
}

}  // namespace Platform::Ui
