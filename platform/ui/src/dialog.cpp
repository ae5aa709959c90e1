#include "platform/ui/dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "dialog_button.h"
#include "dialog_painter.h"
#include "dialog_widget.h"
#include "filtered_line_edit.h"
#include "foreign_modal_placement.h"
#include "icon_store.h"
#include "message_edit.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/input_event.h"
#include "script_edit.h"
#include "text.h"
#include "wrapping_check_box.h"

namespace Platform::Ui {

namespace {

// A template gives a combo box the height of the box with its list dropped down; the closed box is
// one line high, so that it never lies over the controls below it.
void PlaceControl(QWidget* control, int x, int y, int width, int height) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) height = std::min(height, combo->sizeHint().height());
  control->setGeometry(x, y, width, height);
}

// Sends the keys of the controls it watches to another window, unless one of the kept controls
// has the focus.
class KeyRouter : public QObject {
 public:
  KeyRouter(QWidget* dialog, QWidget* target, std::vector<QPointer<QWidget>> kept)
      : QObject(dialog), dialog_(dialog), target_(target), kept_(std::move(kept)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    if (!target_) return false;
    const QWidget* focus = dialog_->focusWidget();
    for (const QPointer<QWidget>& kept : kept_) {
      // A key the kept control left goes no further than the dialog.
      if (kept && kept == focus) return watched == dialog_;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   static_cast<quint16>(key->count()));
    QCoreApplication::sendEvent(target_, &copy);
    return true;
  }

 private:
  QWidget* dialog_;
  QPointer<QWidget> target_;
  std::vector<QPointer<QWidget>> kept_;
};

// Tells the dialog's watcher of each key pressed on it or on one of its controls, and lets the
// key go on to whoever takes it.
class KeyWatcher : public QObject {
 public:
  KeyWatcher(QWidget* dialog, std::function<void(int)> watcher)
      : QObject(dialog), dialog_(dialog), watcher_(std::move(watcher)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    // A key the focused control leaves travels on to the dialog: seen once, where it was pressed.
    const QWidget* focus = dialog_->focusWidget();
    if (watched != (focus ? focus : dialog_)) return false;
    if (watcher_) watcher_(VirtualKeyFromToolkit(static_cast<QKeyEvent*>(event)->key()));
    return false;
  }

 private:
  QWidget* dialog_;
  std::function<void(int)> watcher_;
};

constexpr const char* kClippedTip = "keloClippedTip";

// The whole text of a box that shows only part of it; empty when it fits or the list is open.
QString ClippedText(const QComboBox& combo) {
  const QString text = combo.currentText();
  if (text.isEmpty() || combo.view()->isVisible()) return {};
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
  return combo.fontMetrics().horizontalAdvance(text) > field.width() ? text : QString();
}

// Answers the tip requests of a box (and of its edit) with the box's clipped text.
class ClippedTextTip : public QObject {
 public:
  explicit ClippedTextTip(QComboBox* combo) : QObject(combo), combo_(combo) {
    setObjectName(QLatin1String(kClippedTip));
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    const QString text = ClippedText(*combo_);
    // A tip already up stays as it is while the mouse moves.
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else if (!QToolTip::isVisible() || QToolTip::text() != text) {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, combo_);
    }
    return true;
  }

 private:
  QComboBox* combo_;
};

}  // namespace

struct Dialog::Impl {
  Detail::DialogWidget* widget = nullptr;
  std::map<int, QWidget*> controls;
  // Controls whose text is smaller or larger than the dialog font's, in percent of its size.
  std::map<int, int> textScales;
  QFont ScaledFont(const QFont& font, int id) const;
  int defaultButton = 0;
  int baseX = 0, baseY = 0;  // dialog base units in pixels
  QEventLoop* loop = nullptr;
  bool suspended = false;
  std::optional<int> endResult;
  // PostClose's result, written from any thread.
  std::mutex postedMutex;
  std::optional<int> posted;
  // The own background, drawn for `background`'s size.
  bool ownBackground = false;
  QImage background;
  bool backgroundStale = true;
  bool resizable = false;
  // Windows of others placed among the controls.
  std::vector<QPointer<QWidget>> embedded;
  QPointer<KeyRouter> router;
  // The controls on the pages of tab controls: shown while their page is selected, if the dialog
  // has not hidden them.
  struct PageMember {
    QPointer<QWidget> widget;
    int tab = 0, page = 0;
    bool wanted = true;
  };
  std::vector<PageMember> pageMembers;
  // The tab controls' ids, as the template made them.
  std::vector<int> tabs;

  QTabWidget* Tabs(int id) const {
    auto found = controls.find(id);
    return found == controls.end() ? nullptr : qobject_cast<QTabWidget*>(found->second);
  }
  PageMember* MemberOf(const QWidget* w) {
    for (PageMember& member : pageMembers) {
      if (member.widget == w) return &member;
    }
    return nullptr;
  }
  void ShowPage(const PageMember& member) const {
    const QTabWidget* tabs = Tabs(member.tab);
    if (member.widget) member.widget->setVisible(member.wanted && tabs && tabs->currentIndex() == member.page);
  }
  void ShowPages(int tab) const {
    for (const PageMember& member : pageMembers) {
      if (member.tab == tab) ShowPage(member);
    }
  }
  // The tab control Ctrl+Tab turns: the one whose page holds the focus, else the first.
  QTabWidget* FocusedTabs() {
    for (QWidget* w = widget->focusWidget(); w && w != widget; w = w->parentWidget()) {
      if (const PageMember* member = MemberOf(w)) return Tabs(member->tab);
      if (auto* tabWidget = qobject_cast<QTabWidget*>(w)) return tabWidget;
    }
    return tabs.empty() ? nullptr : Tabs(tabs.front());
  }
  QPointer<KeyWatcher> watcher;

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
    auto* made = static_cast<QWidget*>(Create(control));
    PlaceControl(made, impl_->Px(control.x), impl_->Py(control.y), impl_->Px(control.width), impl_->Py(control.height));
    if (control.id != 0 || !impl_->controls.count(0)) impl_->controls[control.id] = made;
    if (control.tab != 0) impl_->pageMembers.push_back({made, control.tab, control.page});
  }
  for (const int tab : impl_->tabs) {
    // Under every other control, group boxes included: the pages' controls lie over it.
    if (QTabWidget* tabs = impl_->Tabs(tab)) tabs->lower();
    impl_->ShowPages(tab);
  }
  widget->onCancel = [this] { OnCommand(DialogResult::Cancel); };
  widget->onClose = [this] { OnClose(); };
  widget->onDefault = [this] {
    if (impl_->defaultButton == 0) return false;
    Click(impl_->defaultButton);
    return true;
  };
  widget->setMouseTracking(true);
  widget->onMouse = [this](InputKind kind, QPoint at) {
    InputEvent event;
    event.kind = kind;
    event.button = kind == InputKind::MouseMove ? MouseButton::None : MouseButton::Left;
    event.position = {at.x(), at.y()};
    OnMouse(event);
  };
  widget->onLeave = [this] {
    InputEvent event;
    event.position = {-1, -1};
    OnMouse(event);
  };
  widget->onResize = [this](QSize size) { OnSize(size.width(), size.height()); };
  widget->onNextPage = [this](bool forward) {
    QTabWidget* tabs = impl_->FocusedTabs();
    if (!tabs || !tabs->isEnabled() || tabs->count() < 2) return;
    tabs->setCurrentIndex((tabs->currentIndex() + (forward ? 1 : tabs->count() - 1)) % tabs->count());
  };
}

void* Dialog::Create(const DialogControl& control) {
  QWidget* widget = impl_->widget;
  const QString text = ToQString(control.text);
  const int id = control.id;
  switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
      auto* button = new Detail::DialogButton(text, widget);
      QObject::connect(button, &QPushButton::clicked, widget, [this, id] { OnCommand(id); });
      if (control.kind == ControlKind::DefaultPushButton) {
        button->setDefault(true);
        impl_->defaultButton = id;
      }
      return button;
    }
    case ControlKind::Edit: {
      auto* edit = new Detail::FilteredLineEdit(text, widget);
      QObject::connect(edit, &QLineEdit::textChanged, widget, [this, id] { OnEditChanged(id); });
      return edit;
    }
    case ControlKind::ScriptEdit: {
      auto* edit = new Detail::ScriptEdit(widget);
      edit->setPlainText(text);
      QObject::connect(edit, &QPlainTextEdit::textChanged, widget, [this, id] { OnEditChanged(id); });
      return edit;
    }
    case ControlKind::MessageEdit: {
      auto* edit = new Detail::MessageEdit(widget);
      edit->setPlainText(text);
      QObject::connect(edit, &QPlainTextEdit::textChanged, widget, [this, id] { OnEditChanged(id); });
      return edit;
    }
    case ControlKind::PasswordEdit: {
      auto* edit = new Detail::FilteredLineEdit(text, widget);
      edit->setEchoMode(QLineEdit::Password);
      return edit;
    }
    case ControlKind::Static: return new QLabel(text, widget);
    case ControlKind::CheckBox: {
      auto* box = new Detail::WrappingCheckBox(text, widget);
      QObject::connect(box, &QCheckBox::clicked, widget, [this, id] { OnCommand(id); });
      return box;
    }
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(text, widget);
      QObject::connect(radio, &QRadioButton::clicked, widget, [this, id] { OnCommand(id); });
      return radio;
    }
    case ControlKind::GroupBox: {
      auto* group = new QGroupBox(text, widget);
      // Drawn under the controls placed over it.
      group->lower();
      return group;
    }
    case ControlKind::ComboBox:
    case ControlKind::DropDownList: {
      auto* combo = new QComboBox(widget);
      combo->setEditable(control.kind == ControlKind::ComboBox);
      combo->setInsertPolicy(QComboBox::NoInsert);
      // Choosing an entry of a list is a command of the list, as a click is of a button; what is
      // typed into an editable one is an edit's change.
      QObject::connect(combo, &QComboBox::activated, widget, [this, id] { OnCommand(id); });
      if (control.kind == ControlKind::ComboBox)
        QObject::connect(combo, &QComboBox::editTextChanged, widget, [this, id] { OnEditChanged(id); });
      return combo;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(widget);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setUniformItemSizes(true);
      // Only the user's choices: the dialog's own changes of the rows block the signal.
      QObject::connect(list, &QListWidget::itemSelectionChanged, widget, [this, id] { OnCommand(id); });
      return list;
    }
    case ControlKind::TabControl: {
      auto* tabs = new QTabWidget(widget);
      for (const QString& name : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) tabs->addTab(new QWidget, name);
      impl_->tabs.push_back(id);
      // The dialog's own selections block the signal; the user's are commands.
      QObject::connect(tabs, &QTabWidget::currentChanged, widget, [this, id] {
        impl_->ShowPages(id);
        OnCommand(id);
      });
      return tabs;
    }
    case ControlKind::Slider: {
      auto* slider = new QSlider(Qt::Horizontal, widget);
      slider->setTickPosition(QSlider::TicksBelow);
      slider->setTickInterval(1);
      slider->setPageStep(1);
      // A position reached by dragging counts once the thumb is let go.
      QObject::connect(slider, &QSlider::valueChanged, widget, [this, id, slider] {
        if (!slider->isSliderDown()) OnCommand(id);
      });
      QObject::connect(slider, &QSlider::sliderReleased, widget, [this, id] { OnCommand(id); });
      return slider;
    }
    case ControlKind::ProgressBar: {
      auto* bar = new QProgressBar(widget);
      bar->setRange(0, 100);
      bar->setValue(0);
      bar->setAlignment(Qt::AlignCenter);
      bar->setFormat(text);
      bar->setTextVisible(!text.isEmpty());
      return bar;
    }
  }
  return new QWidget(widget);
}

Dialog::~Dialog() {
  if (impl_->loop) impl_->loop->exit(DialogResult::Cancel);
  // Embedded windows still there are handed back to their owners, who delete them.
  for (QPointer<QWidget>& widget : impl_->embedded) {
    if (widget) widget->setParent(nullptr);
  }
}

void Dialog::OnClose() { OnCommand(DialogResult::Cancel); }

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
  // Application-wide modality blocks the parent all the same; the dialog opens over its centre, or
  // over the middle of its screen while it is not shown (a main window before its first showing).
  if (parent) {
    const QWidget* owner = static_cast<QWidget*>(parent->NativeWidget())->window();
    QRect area = owner->geometry();
    if (!owner->isVisible() || owner->isMinimized()) {
      const QScreen* screen = owner->screen();
      area = screen ? screen->availableGeometry() : QRect();
    }
    if (!area.isEmpty()) widget->move(area.center() - widget->rect().center());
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
  PlaceInForeignHost(*widget);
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
  if (auto* script = qobject_cast<QPlainTextEdit*>(w)) return ToWide(script->toPlainText());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return ToWide(button->text());
  if (auto* label = qobject_cast<QLabel*>(w)) return ToWide(label->text());
  if (auto* bar = qobject_cast<QProgressBar*>(w)) return ToWide(bar->format());
  if (auto* combo = qobject_cast<QComboBox*>(w)) return ToWide(combo->currentText());
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? std::wstring() : ToWide(selected.front()->text());
  }
  if (auto* group = qobject_cast<QGroupBox*>(w)) return ToWide(group->title());
  if (auto* tabs = qobject_cast<QTabWidget*>(w)) return ToWide(tabs->tabText(tabs->currentIndex()));
  return {};
}

void Dialog::SetItemText(int id, const std::wstring& text) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  QWidget* w = found->second;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(ToQString(text));
  } else if (auto* script = qobject_cast<QPlainTextEdit*>(w)) {
    script->setPlainText(ToQString(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(ToQString(text));
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(ToQString(text));
  } else if (auto* bar = qobject_cast<QProgressBar*>(w)) {
    // The text is drawn over the bar.
    bar->setFormat(ToQString(text));
    bar->setTextVisible(!text.empty());
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo->isEditable()) {
      combo->setEditText(ToQString(text));
    } else {
      combo->setCurrentIndex(combo->findText(ToQString(text)));
    }
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    const QSignalBlocker quiet(list);
    const auto found = list->findItems(ToQString(text), Qt::MatchExactly);
    list->clearSelection();
    if (!found.isEmpty()) list->setCurrentItem(found.front());
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(ToQString(text));
  }
}

void Dialog::SetItemStrings(int id, const std::vector<std::wstring>& entries) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* combo = qobject_cast<QComboBox*>(found->second)) {
    combo->clear();
    for (const std::wstring& entry : entries) combo->addItem(ToQString(entry));
  } else if (auto* list = qobject_cast<QListWidget*>(found->second)) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::wstring& entry : entries) list->addItem(ToQString(entry));
  } else if (auto* tabs = qobject_cast<QTabWidget*>(found->second)) {
    const QSignalBlocker quiet(tabs);
    while (tabs->count() > 0) {
      QWidget* page = tabs->widget(0);
      tabs->removeTab(0);
      delete page;
    }
    for (const std::wstring& entry : entries) tabs->addTab(new QWidget, ToQString(entry));
    impl_->ShowPages(id);
  }
}

void Dialog::SelectItem(int id, int index) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* combo = qobject_cast<QComboBox*>(found->second)) {
    combo->setCurrentIndex(index);
  } else if (auto* list = qobject_cast<QListWidget*>(found->second)) {
    const QSignalBlocker quiet(list);
    list->clearSelection();
    if (index >= 0 && index < list->count()) list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  } else if (auto* tabs = qobject_cast<QTabWidget*>(found->second)) {
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(index);
    impl_->ShowPages(id);
  }
}

void Dialog::ChooseItem(int id, int index) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end() || !found->second->isEnabled()) return;
  if (auto* combo = qobject_cast<QComboBox*>(found->second)) {
    if (index < 0 || index >= combo->count()) return;
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
  } else if (auto* list = qobject_cast<QListWidget*>(found->second)) {
    if (index >= 0 && index < list->count()) list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  } else if (auto* tabs = qobject_cast<QTabWidget*>(found->second)) {
    tabs->setCurrentIndex(index);
  }
}

void Dialog::SetItemMultiSelect(int id, bool multiple) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* list = qobject_cast<QListWidget*>(found->second))
    list->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::vector<int> Dialog::SelectedItems(int id) const {
  std::vector<int> rows;
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return rows;
  if (auto* list = qobject_cast<QListWidget*>(found->second)) {
    for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
    std::sort(rows.begin(), rows.end());
  }
  return rows;
}

void Dialog::SelectItems(int id, const std::vector<int>& rows) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  auto* list = qobject_cast<QListWidget*>(found->second);
  if (!list) return;
  const QSignalBlocker quiet(list);
  list->clearSelection();
  for (const int row : rows) {
    if (QListWidgetItem* item = list->item(row)) item->setSelected(true);
  }
}

void Dialog::SetItemEntryImages(int id, const std::vector<int>& imageIds, int size) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  auto* list = qobject_cast<QListWidget*>(found->second);
  if (!list) return;
  list->setIconSize(QSize(size, size));
  QPixmap blank(size, size);
  blank.fill(Qt::transparent);
  for (int row = 0; row < list->count(); ++row) {
    QListWidgetItem* item = list->item(row);
    const std::size_t index = static_cast<std::size_t>(row);
    QPixmap pixmap = index < imageIds.size() && imageIds[index] ? CommandPixmap(imageIds[index], size) : QPixmap();
    // The delegate makes a row as high as its image.
    item->setIcon(QIcon(pixmap.isNull() ? blank : pixmap));
  }
}

int Dialog::SelectedItem(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return -1;
  if (auto* list = qobject_cast<QListWidget*>(found->second)) {
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
  }
  if (auto* tabs = qobject_cast<QTabWidget*>(found->second)) return tabs->currentIndex();
  auto* combo = qobject_cast<QComboBox*>(found->second);
  return combo ? combo->currentIndex() : -1;
}

bool Dialog::IsChecked(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return false;
  if (auto* check = qobject_cast<QCheckBox*>(found->second)) return check->checkState() == Qt::Checked;
  auto* box = qobject_cast<QAbstractButton*>(found->second);
  return box && box->isCheckable() && box->isChecked();
}

void Dialog::SetChecked(int id, bool checked) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* box = qobject_cast<QCheckBox*>(found->second)) {
    box->setTristate(false);
    box->setChecked(checked);
  } else if (auto* button = qobject_cast<QAbstractButton*>(found->second); button && button->isCheckable()) {
    button->setChecked(checked);
  }
}

CheckState Dialog::ItemCheckState(int id) const {
  auto found = impl_->controls.find(id);
  auto* box = found == impl_->controls.end() ? nullptr : qobject_cast<QCheckBox*>(found->second);
  if (!box) return IsChecked(id) ? CheckState::Checked : CheckState::Unchecked;
  switch (box->checkState()) {
    case Qt::Checked: return CheckState::Checked;
    case Qt::PartiallyChecked: return CheckState::Indeterminate;
    default: return CheckState::Unchecked;
  }
}

void Dialog::SetItemCheckState(int id, CheckState state) {
  auto found = impl_->controls.find(id);
  auto* box = found == impl_->controls.end() ? nullptr : qobject_cast<QCheckBox*>(found->second);
  if (!box) {
    SetChecked(id, state == CheckState::Checked);
    return;
  }
  // Only the dialog sets the third state: the user's next click leads to Checked.
  box->setTristate(state == CheckState::Indeterminate);
  box->setCheckState(state == CheckState::Checked         ? Qt::Checked
                     : state == CheckState::Indeterminate ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
}

void Dialog::SetItemToolTip(int id, const std::wstring& text) {
  auto found = impl_->controls.find(id);
  if (found != impl_->controls.end()) found->second->setToolTip(ToQString(text));
}

void Dialog::SetItemTipWhenClipped(int id, bool clipped) {
  auto found = impl_->controls.find(id);
  auto* combo = found == impl_->controls.end() ? nullptr : qobject_cast<QComboBox*>(found->second);
  if (!combo || combo->property(kClippedTip).toBool() == clipped) return;
  combo->setProperty(kClippedTip, clipped);
  if (clipped) {
    auto* tip = new ClippedTextTip(combo);
    combo->installEventFilter(tip);
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(tip);
  } else {
    // The filter has no meta-object of its own: it is found by its name.
    delete combo->findChild<QObject*>(QLatin1String(kClippedTip), Qt::FindDirectChildrenOnly);
  }
}

std::wstring Dialog::ItemToolTip(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return {};
  if (auto* combo = qobject_cast<QComboBox*>(found->second); combo && combo->property(kClippedTip).toBool())
    return ToWide(ClippedText(*combo));
  return ToWide(found->second->toolTip());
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

void Dialog::AddControl(const DialogControl& control, const Math::RECT& pixels) {
  RemoveItem(control.id);
  auto* made = static_cast<QWidget*>(Create(control));
  made->setFont(impl_->widget->font());
  PlaceControl(made, pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top);
  impl_->controls[control.id] = made;
  if (impl_->watcher) made->installEventFilter(impl_->watcher);
  if (control.tab != 0) {
    impl_->pageMembers.push_back({made, control.tab, control.page});
    impl_->ShowPage(impl_->pageMembers.back());
  } else if (impl_->widget->isVisible()) {
    made->show();
  }
}

void Dialog::RemoveItem(int id) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  // An embedded window stays its owner's.
  if (auto embedded = std::find(impl_->embedded.begin(), impl_->embedded.end(), found->second);
      embedded != impl_->embedded.end()) {
    (*embedded)->hide();
    (*embedded)->setParent(nullptr);
    impl_->embedded.erase(embedded);
    impl_->controls.erase(found);
    return;
  }
  std::erase_if(impl_->pageMembers, [&](const Impl::PageMember& member) { return member.widget == found->second; });
  // Later: the control may be the sender of the click that runs this.
  found->second->hide();
  found->second->deleteLater();
  impl_->controls.erase(found);
  if (impl_->defaultButton == id) impl_->defaultButton = 0;
}

void Dialog::ShowItem(int id, bool shown) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (Impl::PageMember* member = impl_->MemberOf(found->second)) {
    member->wanted = shown;
    impl_->ShowPage(*member);
    return;
  }
  found->second->setVisible(shown);
}

bool Dialog::IsItemVisible(int id) const {
  auto found = impl_->controls.find(id);
  return found != impl_->controls.end() && !found->second->isHidden();
}

void Dialog::MoveItem(int id, const Math::RECT& r) {
  auto found = impl_->controls.find(id);
  if (found != impl_->controls.end()) PlaceControl(found->second, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void Dialog::OffsetControls(int dx, int dy) {
  const QPoint offset(dx, dy);
  for (QWidget* child : impl_->widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    child->move(child->pos() + offset);
  }
}

void Dialog::SetItemLimit(int id, int characters) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* edit = qobject_cast<QLineEdit*>(found->second)) edit->setMaxLength(characters);
}

void Dialog::SetItemRightAligned(int id) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* edit = qobject_cast<QLineEdit*>(found->second)) {
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  } else if (auto* label = qobject_cast<QLabel*>(found->second)) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
}

void Dialog::SetItemWrapped(int id) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* label = qobject_cast<QLabel*>(found->second)) {
    label->setWordWrap(true);
  } else if (auto* box = dynamic_cast<Detail::WrappingCheckBox*>(found->second)) {
    box->SetWrapped();
  }
}

namespace {

// The text a control shows, its rectangle inside the control, and whether it wraps.
struct ControlText {
  QString text;
  QRect rect;
  bool wrapped = false;
  bool mnemonics = false;
};

std::optional<ControlText> TextOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const int indent = std::max(label->indent(), 0) + label->margin();
    return ControlText{label->text(),
                       label->contentsRect().adjusted(indent, label->margin(), -indent, -label->margin()),
                       label->wordWrap(), false};
  }
  if (auto* box = dynamic_cast<Detail::WrappingCheckBox*>(w))
    return ControlText{box->text(), box->TextRect(), box->IsWrapped(), true};
  if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    return ControlText{radio->text(), radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio),
                       false, true};
  }
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return ControlText{button->text(), button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button),
                       false, true};
  }
  if (auto* group = qobject_cast<QGroupBox*>(w)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // The title may take the frame's width less the inset it starts at on either side.
    const int inset = std::max(label.left(), 0);
    return ControlText{group->title(), QRect(inset, label.top(), group->width() - 2 * inset, label.height()), false,
                       true};
  }
  return std::nullopt;
}

}  // namespace

Math::RECT Dialog::ItemTextRect(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return {};
  const auto text = TextOf(found->second);
  if (!text) return {};
  const QRect r = text->rect.translated(found->second->pos());
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

TextSize Dialog::ItemTextExtent(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return {};
  const auto text = TextOf(found->second);
  if (!text || text->text.isEmpty()) return {};
  constexpr int kUnbounded = 1 << 20;
  int flags = Qt::AlignLeft | Qt::AlignTop | (text->wrapped ? Qt::TextWordWrap : Qt::TextSingleLine);
  if (text->mnemonics) flags |= Qt::TextShowMnemonic;
  const QFontMetrics metrics(found->second->font());
  const QRect bounds =
      metrics.boundingRect(QRect(0, 0, text->wrapped ? text->rect.width() : kUnbounded, kUnbounded), flags, text->text);
  return {bounds.width(), bounds.height()};
}

void Dialog::SetDefaultItem(int id) {
  for (auto& [itemId, w] : impl_->controls) {
    if (auto* button = qobject_cast<QPushButton*>(w)) button->setDefault(itemId == id);
  }
  impl_->defaultButton = id;
  auto found = impl_->controls.find(id);
  if (found != impl_->controls.end()) found->second->setFocus(Qt::OtherFocusReason);
}

int Dialog::DefaultItem() const { return impl_->defaultButton; }

void Dialog::FocusItem(int id) {
  auto found = impl_->controls.find(id);
  if (found != impl_->controls.end()) found->second->setFocus(Qt::OtherFocusReason);
}

void Dialog::SetItemPosition(int id, int position) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* bar = qobject_cast<QProgressBar*>(found->second); bar && bar->maximum() > 0) bar->setValue(position);
  if (auto* slider = qobject_cast<QSlider*>(found->second)) {
    const QSignalBlocker quiet(slider);
    slider->setValue(position);
  }
}

int Dialog::ItemPosition(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return 0;
  if (auto* slider = qobject_cast<QSlider*>(found->second)) return slider->value();
  auto* bar = qobject_cast<QProgressBar*>(found->second);
  return bar ? bar->value() : 0;
}

void Dialog::SetItemBusy(int id, bool busy) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  // A range of 0 to 0 makes the toolkit's bar run its busy animation.
  if (auto* bar = qobject_cast<QProgressBar*>(found->second)) bar->setRange(0, busy ? 0 : 100);
}

bool Dialog::IsItemBusy(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return false;
  auto* bar = qobject_cast<QProgressBar*>(found->second);
  return bar && bar->maximum() == 0;
}

void Dialog::SetClientSize(int width, int height) {
  if (impl_->resizable) {
    impl_->widget->resize(width, height);
  } else {
    impl_->widget->setFixedSize(width, height);
  }
}

void Dialog::SetResizable() {
  impl_->resizable = true;
  impl_->widget->setMinimumSize(0, 0);
  impl_->widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Dialog::SetMinimumClientSize(int width, int height) {
  impl_->widget->setMinimumSize(std::max(0, width), std::max(0, height));
}

void Dialog::SetItemFilter(int id, const EditFilter& filter) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* edit = dynamic_cast<Detail::FilteredLineEdit*>(found->second)) edit->filter = filter;
}

void Dialog::SetItemSpinRange(int id, int low, int high) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* edit = dynamic_cast<Detail::FilteredLineEdit*>(found->second)) edit->SetSpinRange(low, high);
  if (auto* slider = qobject_cast<QSlider*>(found->second)) {
    const QSignalBlocker quiet(slider);
    slider->setRange(low, high);
  }
}

void Dialog::StepItem(int id, int direction) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* edit = dynamic_cast<Detail::FilteredLineEdit*>(found->second)) edit->Step(direction);
  if (auto* slider = qobject_cast<QSlider*>(found->second))
    slider->triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

void Dialog::SetItemFocusHandler(int id, std::function<void()> handler) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* edit = dynamic_cast<Detail::FilteredLineEdit*>(found->second)) edit->onFocus = std::move(handler);
}

void Dialog::SetItemLeaveHandler(int id, std::function<void()> handler) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* edit = dynamic_cast<Detail::FilteredLineEdit*>(found->second)) edit->onLeave = std::move(handler);
}

bool Dialog::TypeInItem(int id, char32_t c) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return false;
  auto* edit = dynamic_cast<Detail::FilteredLineEdit*>(found->second);
  if (!edit) return false;
  const bool went = edit->Type(c);
  edit->KeyUp();
  return went;
}

void Dialog::SetItemFlat(int id, bool flat) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  if (auto* button = qobject_cast<QPushButton*>(found->second)) button->setFlat(flat);
}

bool Dialog::IsItemFlat(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return false;
  auto* button = qobject_cast<QPushButton*>(found->second);
  return button && button->isFlat();
}

bool Dialog::SetItemImage(int id, int imageId, int size) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return false;
  auto* button = qobject_cast<QAbstractButton*>(found->second);
  const QPixmap pixmap = CommandPixmap(imageId, size);
  if (!button || pixmap.isNull()) return false;
  button->setIcon(QIcon(pixmap));
  button->setIconSize(QSize(size, size));
  return true;
}

bool Dialog::SetItemPictures(int id, const std::array<PaintSurface*, 4>& pictures) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return false;
  auto* button = dynamic_cast<Detail::DialogButton*>(found->second);
  std::array<QPixmap, 4> pixmaps;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (!pictures[i]) continue;
    const auto* image = static_cast<const QImage*>(pictures[i]->NativeImage());
    if (image && !image->isNull()) pixmaps[i] = QPixmap::fromImage(image->copy());
  }
  if (!button || pixmaps[Detail::DialogButton::kNormal].isNull()) return false;
  button->SetPictures(pixmaps);
  return true;
}

int Dialog::ItemPictureShown(int id) const {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return -1;
  auto* button = dynamic_cast<Detail::DialogButton*>(found->second);
  return button && button->HasPictures() ? button->Shown() : -1;
}

void Dialog::ClipToItems() {
  QRegion shape;
  for (const auto& [id, w] : impl_->controls) shape += w->geometry();
  impl_->widget->setMask(shape);
}

void Dialog::WatchKeyPresses(std::function<void(int virtualKey)> watcher) {
  delete impl_->watcher;
  if (!watcher) return;
  auto* made = new KeyWatcher(impl_->widget, std::move(watcher));
  impl_->watcher = made;
  impl_->widget->installEventFilter(made);
  for (const auto& [id, w] : impl_->controls) {
    w->installEventFilter(made);
    for (QWidget* inner : w->findChildren<QWidget*>()) inner->installEventFilter(made);
  }
}

void Dialog::RouteKeys(Window* target, const std::vector<int>& ownItems) {
  delete impl_->router;
  if (!target) return;
  std::vector<QPointer<QWidget>> kept;
  for (int id : ownItems) {
    auto found = impl_->controls.find(id);
    if (found != impl_->controls.end()) kept.emplace_back(found->second);
  }
  auto* router = new KeyRouter(impl_->widget, static_cast<QWidget*>(target->NativeWidget()), std::move(kept));
  impl_->router = router;
  impl_->widget->installEventFilter(router);
  for (const auto& [id, w] : impl_->controls) {
    w->installEventFilter(router);
    // Out of the window's tab chain: the window's activation never hands them the focus.
    if (w->focusPolicy() != Qt::NoFocus) w->setFocusPolicy(Qt::ClickFocus);
  }
}

void Dialog::EmbedWindow(int id, Window& child, const Math::RECT& pixels) {
  RemoveItem(id);
  auto* widget = static_cast<QWidget*>(child.NativeWidget());
  widget->setParent(impl_->widget);
  widget->setGeometry(pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top);
  impl_->controls[id] = widget;
  impl_->embedded.push_back(widget);
  widget->show();
}

Math::RECT Dialog::WindowRect() const {
  const QRect r = impl_->widget->frameGeometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void Dialog::MoveTo(int x, int y) { impl_->widget->move(x, y); }

void Dialog::SetCloseBox(bool shown) {
  QWidget* widget = impl_->widget;
  const bool visible = widget->isVisible();
  widget->setWindowFlag(Qt::WindowCloseButtonHint, shown);
  widget->setWindowFlag(Qt::WindowSystemMenuHint, shown);
  // Changing the flags hides a shown window.
  if (visible) widget->show();
}

bool Dialog::HasCloseBox() const { return impl_->widget->windowFlags().testFlag(Qt::WindowCloseButtonHint); }

void Dialog::SetFontFace(const std::wstring& face) {
  QFont font = impl_->widget->font();
  font.setFamily(ToQString(face));
  impl_->widget->setFont(font);
  // Controls made with a font of their own take it too.
  for (auto& [id, w] : impl_->controls) w->setFont(impl_->ScaledFont(font, id));
  impl_->backgroundStale = true;
}

QFont Dialog::Impl::ScaledFont(const QFont& font, int id) const {
  const auto scale = textScales.find(id);
  if (scale == textScales.end()) return font;
  QFont scaled = font;
  if (font.pointSizeF() > 0) {
    scaled.setPointSizeF(font.pointSizeF() * scale->second / 100.0);
  } else {
    scaled.setPixelSize(std::max(1, font.pixelSize() * scale->second / 100));
  }
  return scaled;
}

void Dialog::SetItemTextScale(int id, int percent) {
  auto found = impl_->controls.find(id);
  if (found == impl_->controls.end()) return;
  impl_->textScales[id] = percent;
  found->second->setFont(impl_->ScaledFont(impl_->widget->font(), id));
}

std::wstring Dialog::FontFace() const { return ToWide(impl_->widget->font().family()); }

TextSize Dialog::MeasureText(const std::wstring& text, unsigned style) const {
  const QFontMetrics metrics(Detail::DialogPainter::Styled(impl_->widget->font(), style));
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void Dialog::UseOwnBackground() {
  if (impl_->ownBackground) return;
  impl_->ownBackground = true;
  impl_->widget->onPaint = [this](QPainter& painter) {
    QWidget* widget = impl_->widget;
    const QSize size = widget->size();
    if (impl_->backgroundStale || impl_->background.size() != size) {
      impl_->background = QImage(size, QImage::Format_RGB32);
      impl_->background.fill(Qt::white);
      QPainter picture(&impl_->background);
      Detail::DialogPainter canvas(picture, widget->font(), size.width(), size.height());
      OnRenderBackground(canvas);
      impl_->backgroundStale = false;
    }
    painter.drawImage(0, 0, impl_->background);
  };
}

void Dialog::RefreshBackground() {
  impl_->backgroundStale = true;
  impl_->widget->update();
}

}  // namespace Platform::Ui
