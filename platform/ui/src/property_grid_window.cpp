#include "platform/ui/property_grid_window.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <climits>
#include <cwctype>
#include <map>

#include "dialog_painter.h"
#include "platform/ui/docking_pane_host.h"
#include "text.h"

namespace Platform::Ui {

namespace {

constexpr int kHandleRole = Qt::UserRole + 1;
constexpr int kEntryRole = Qt::UserRole + 2;

// The toolkit's reading of a typed number: an optional sign and the digits that follow, 0 when
// there are none; out-of-range numbers stop at the int's limits.
long long ParseNumber(const std::wstring& text) {
  std::size_t at = 0;
  while (at < text.size() && std::iswspace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
  long long value = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    value = value * 10 + (text[at] - L'0');
    if (value > INT_MAX) break;
  }
  value = negative ? -value : value;
  return std::clamp<long long>(value, INT_MIN, INT_MAX);
}

// Sends Escape and the loss of focus of an in-place editor to the grid.
class EditorWatch : public QObject {
 public:
  EditorWatch(std::function<void()> cancel, std::function<void()> commit, QObject* parent)
      : QObject(parent), cancel_(std::move(cancel)), commit_(std::move(commit)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      cancel_();
      return true;
    }
    // The editor's own drop-down list takes the focus for a while: the edit goes on.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
      commit_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> cancel_;
  std::function<void()> commit_;
};

}  // namespace

struct PropertyGridWindow::Impl {
  struct Item {
    QTreeWidgetItem* item = nullptr;
    bool category = false;
    std::wstring caption;
    std::wstring text;
    std::wstring builtText;
    bool readOnly = false;
    unsigned flags = 0;
    int editLimit = 0;
    bool spin = false;
    int spinLow = 0, spinHigh = 0;
    bool masked = false;
    bool buttonEnabled = true;
    bool ownerDrawn = false;
    std::vector<Entry> entries;
    int current = -1;
  };

  PropertyGridWindow& owner;
  QTreeWidget* tree = nullptr;
  std::map<int, Item> items;
  std::vector<int> categories;
  int nextHandle = 1;
  // The open editor and its row; the editor is parented to the tree's viewport.
  QPointer<QWidget> editor;
  QLineEdit* edit = nullptr;
  QComboBox* list = nullptr;
  int editRow = 0;

  explicit Impl(PropertyGridWindow& window) : owner(window) {}

  Item* Find(int handle) {
    const auto found = items.find(handle);
    return found == items.end() ? nullptr : &found->second;
  }
  const Item* Find(int handle) const {
    const auto found = items.find(handle);
    return found == items.end() ? nullptr : &found->second;
  }
  Item* Row(int handle) {
    Item* item = Find(handle);
    return item && !item->category ? item : nullptr;
  }
  const Item* Row(int handle) const {
    const Item* item = Find(handle);
    return item && !item->category ? item : nullptr;
  }

  void ShowText(Item& row) {
    const std::wstring shown = row.masked ? std::wstring(row.text.size(), L'*') : row.text;
    row.item->setText(1, ToQString(shown));
    QFont font = tree->font();
    font.setBold(row.text != row.builtText);
    row.item->setFont(1, font);
  }

  // Forgets the editor before hiding it: the focus it loses then must not commit it.
  void CloseEditor() {
    QWidget* closing = editor;
    editor = nullptr;
    edit = nullptr;
    list = nullptr;
    editRow = 0;
    if (closing) {
      // The focus goes back to the rows rather than on to the next control of the window: the
      // pane the grid is in keeps it (a slid-out pane stays out).
      QWidget* focused = QApplication::focusWidget();
      if (tree && focused && (focused == closing || closing->isAncestorOf(focused)))
        tree->setFocus(Qt::OtherFocusReason);
      closing->hide();
      closing->deleteLater();
    }
  }

  // Hands `text` to the owner and stores it, unless the after-edit hook keeps it out. The hooks
  // may rebuild the grid, so the row is looked up again after each.
  void Commit(int handle, std::wstring text) {
    Item* row = Row(handle);
    if (!row || row->readOnly) return;
    if (row->spin) text = std::to_wstring(ParseNumber(text));
    if (owner.onAfterEdit && !owner.onAfterEdit(handle, text)) return;
    row = Row(handle);
    if (!row) return;
    row->text = text;
    ShowText(*row);
    if (owner.onValueChanged) owner.onValueChanged(handle, text);
  }

  void CommitOpenEdit() {
    if (!edit || !editRow) return;
    const int handle = editRow;
    const std::wstring text = ToWide(edit->text());
    CloseEditor();
    Commit(handle, text);
  }

  void Pick(int handle, int index) {
    Item* row = Row(handle);
    if (!row || row->readOnly || index < 0 || index >= static_cast<int>(row->entries.size())) return;
    row->current = index;
    Commit(handle, row->entries[static_cast<std::size_t>(index)].text);
  }

  void Step(int direction) {
    Item* row = Row(editRow);
    if (!edit || !row || !row->spin) return;
    const long long next =
        std::clamp<long long>(ParseNumber(ToWide(edit->text())) + direction, row->spinLow, row->spinHigh);
    edit->setText(QString::number(next));
  }
};

// Draws owner-drawn value cells and drop-down entries through the owner's hooks.
class PropertyGridDelegate : public QStyledItemDelegate {
 public:
  PropertyGridDelegate(std::function<bool(const QModelIndex&, QPainter&, const QRect&, const QFont&)> draw,
                       QObject* parent)
      : QStyledItemDelegate(parent), draw_(std::move(draw)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!draw_ || !draw_(index, *painter, option.rect, option.font)) QStyledItemDelegate::paint(painter, option, index);
  }

 private:
  std::function<bool(const QModelIndex&, QPainter&, const QRect&, const QFont&)> draw_;
};

namespace {

bool DrawThrough(QPainter& painter, const QRect& rect, const QFont& font,
                 const std::function<void(DialogCanvas&, const Math::RECT&)>& draw) {
  painter.save();
  painter.fillRect(rect, Qt::white);
  painter.translate(rect.topLeft());
  Detail::DialogPainter canvas(painter, font, rect.width(), rect.height());
  draw(canvas, Math::RECT{2, 0, rect.width() - 2, rect.height()});
  painter.restore();
  return true;
}

// The room a value takes: an edit or a list with its "..." button.
constexpr int kValueRoom = 170;

}  // namespace

PropertyGridWindow::PropertyGridWindow() : impl_(std::make_unique<Impl>(*this)) {
  auto* tree = new QTreeWidget;
  impl_->tree = tree;
  tree->setColumnCount(2);
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(true);
  tree->setIndentation(12);
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->header()->setStretchLastSection(true);
  tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
  tree->setColumnWidth(0, 110);
  // A slid-out pane opens wide enough for the captions' column, a category's indentation, a value
  // and the scroll bar.
  tree->setProperty(DockingPaneHost::kRowsWidthProperty, tree->columnWidth(0) + tree->indentation() + kValueRoom +
                                                             tree->verticalScrollBar()->sizeHint().width() +
                                                             2 * tree->frameWidth());
  tree->setItemDelegateForColumn(
      1, new PropertyGridDelegate(
             [this](const QModelIndex& index, QPainter& painter, const QRect& rect, const QFont& font) {
               const int handle = index.data(kHandleRole).toInt();
               const Impl::Item* row = impl_->Row(handle);
               if (!row || !row->ownerDrawn || !onDrawValue) return false;
               return DrawThrough(painter, rect, font,
                                  [&](DialogCanvas& canvas, const Math::RECT& r) { onDrawValue(handle, canvas, r); });
             },
             tree));
  QObject::connect(tree, &QTreeWidget::itemClicked, tree, [this](QTreeWidgetItem* item, int column) {
    if (column == 1) BeginEdit(item->data(0, kHandleRole).toInt());
  });
  Attach(tree);
}

PropertyGridWindow::~PropertyGridWindow() { impl_->CloseEditor(); }

void PropertyGridWindow::Clear() {
  impl_->CloseEditor();
  impl_->tree->clear();
  impl_->items.clear();
  impl_->categories.clear();
}

int PropertyGridWindow::AddCategory(const std::wstring& caption) {
  auto* item = new QTreeWidgetItem(impl_->tree);
  const int handle = impl_->nextHandle++;
  item->setData(0, kHandleRole, handle);
  item->setText(0, ToQString(caption));
  item->setFirstColumnSpanned(true);
  QFont font = impl_->tree->font();
  font.setBold(true);
  item->setFont(0, font);
  item->setBackground(0, QColor(0xE8, 0xEB, 0xF0));
  item->setFlags(Qt::ItemIsEnabled);
  Impl::Item& entry = impl_->items[handle];
  entry.item = item;
  entry.category = true;
  entry.caption = caption;
  impl_->categories.push_back(handle);
  return handle;
}

int PropertyGridWindow::AddRow(int category, const std::wstring& caption, const std::wstring& value) {
  Impl::Item* parent = impl_->Find(category);
  if (!parent || !parent->category) return 0;
  auto* item = new QTreeWidgetItem(parent->item);
  const int handle = impl_->nextHandle++;
  item->setData(0, kHandleRole, handle);
  item->setData(1, kHandleRole, handle);
  item->setText(0, ToQString(caption));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  Impl::Item& entry = impl_->items[handle];
  entry.item = item;
  entry.caption = caption;
  entry.text = value;
  entry.builtText = value;
  impl_->ShowText(entry);
  return handle;
}

std::vector<int> PropertyGridWindow::Categories() const { return impl_->categories; }

std::vector<int> PropertyGridWindow::Children(int category) const {
  std::vector<int> children;
  const Impl::Item* parent = impl_->Find(category);
  if (!parent || !parent->category) return children;
  for (int i = 0; i < parent->item->childCount(); ++i)
    children.push_back(parent->item->child(i)->data(0, kHandleRole).toInt());
  return children;
}

std::wstring PropertyGridWindow::GetCaption(int handle) const {
  const Impl::Item* item = impl_->Find(handle);
  return item ? item->caption : std::wstring();
}

void PropertyGridWindow::SetExpanded(int category, bool expanded) {
  if (Impl::Item* item = impl_->Find(category)) item->item->setExpanded(expanded);
}

bool PropertyGridWindow::IsExpanded(int category) const {
  const Impl::Item* item = impl_->Find(category);
  return item && item->item->isExpanded();
}

void PropertyGridWindow::SetHidden(int handle, bool hidden) {
  if (Impl::Item* item = impl_->Find(handle)) {
    if (hidden && impl_->editRow == handle) impl_->CloseEditor();
    item->item->setHidden(hidden);
  }
}

bool PropertyGridWindow::IsHidden(int handle) const {
  const Impl::Item* item = impl_->Find(handle);
  return item && item->item->isHidden();
}

void PropertyGridWindow::SetReadOnly(int row, bool readOnly) {
  Impl::Item* item = impl_->Row(row);
  if (!item) return;
  item->readOnly = readOnly;
  item->item->setForeground(1, readOnly ? QColor(0x6D, 0x6D, 0x6D) : impl_->tree->palette().text().color());
  if (readOnly && impl_->editRow == row) impl_->CloseEditor();
}

bool PropertyGridWindow::IsReadOnly(int row) const {
  const Impl::Item* item = impl_->Row(row);
  return item && item->readOnly;
}

void PropertyGridWindow::SetValueText(int row, const std::wstring& text) {
  Impl::Item* item = impl_->Row(row);
  if (!item) return;
  item->text = text;
  impl_->ShowText(*item);
}

std::wstring PropertyGridWindow::GetValueText(int row) const {
  const Impl::Item* item = impl_->Row(row);
  return item ? item->text : std::wstring();
}

bool PropertyGridWindow::IsChanged(int row) const {
  const Impl::Item* item = impl_->Row(row);
  return item && item->text != item->builtText;
}

void PropertyGridWindow::SetFlags(int row, unsigned flags) {
  if (Impl::Item* item = impl_->Row(row)) item->flags = flags;
}

unsigned PropertyGridWindow::GetFlags(int row) const {
  const Impl::Item* item = impl_->Row(row);
  return item ? item->flags : 0;
}

void PropertyGridWindow::SetEditLimit(int row, int length) {
  if (Impl::Item* item = impl_->Row(row)) item->editLimit = std::max(0, length);
}

void PropertyGridWindow::SetSpinRange(int row, int low, int high) {
  Impl::Item* item = impl_->Row(row);
  if (!item) return;
  item->spin = true;
  item->spinLow = std::min(low, high);
  item->spinHigh = std::max(low, high);
}

void PropertyGridWindow::SetMasked(int row, bool masked) {
  Impl::Item* item = impl_->Row(row);
  if (!item) return;
  item->masked = masked;
  impl_->ShowText(*item);
}

bool PropertyGridWindow::IsMasked(int row) const {
  const Impl::Item* item = impl_->Row(row);
  return item && item->masked;
}

void PropertyGridWindow::SetButtonEnabled(int row, bool enabled) {
  if (Impl::Item* item = impl_->Row(row)) item->buttonEnabled = enabled;
}

void PropertyGridWindow::SetEntries(int row, const std::vector<Entry>& entries) {
  Impl::Item* item = impl_->Row(row);
  if (!item) return;
  item->entries = entries;
  if (item->current >= static_cast<int>(entries.size())) item->current = -1;
}

std::vector<PropertyGridHost::Entry> PropertyGridWindow::GetEntries(int row) const {
  const Impl::Item* item = impl_->Row(row);
  return item ? item->entries : std::vector<Entry>();
}

void PropertyGridWindow::SetCurrentEntry(int row, int index) {
  Impl::Item* item = impl_->Row(row);
  if (!item) return;
  item->current = index >= 0 && index < static_cast<int>(item->entries.size()) ? index : -1;
}

int PropertyGridWindow::GetCurrentEntry(int row) const {
  const Impl::Item* item = impl_->Row(row);
  return item ? item->current : -1;
}

void PropertyGridWindow::SetOwnerDrawn(int row, bool ownerDrawn) {
  if (Impl::Item* item = impl_->Row(row)) item->ownerDrawn = ownerDrawn;
}

void PropertyGridWindow::SetFontFace(const std::wstring& face) {
  QFont font = impl_->tree->font();
  font.setFamily(ToQString(face));
  impl_->tree->setFont(font);
  for (auto& [handle, item] : impl_->items) {
    if (item.category) {
      QFont bold = font;
      bold.setBold(true);
      item.item->setFont(0, bold);
    } else {
      item.item->setFont(0, font);
      impl_->ShowText(item);
    }
  }
}

bool PropertyGridWindow::BeginEdit(int row) {
  Impl::Item* item = impl_->Row(row);
  if (!item || item->readOnly || item->item->isHidden()) return false;
  const unsigned flags = item->flags | (item->spin ? kEdit : 0);
  if (!(flags & (kEdit | kDialogButton | kDropDown))) return false;
  impl_->CloseEditor();
  QTreeWidget* tree = impl_->tree;
  tree->setCurrentItem(item->item);
  tree->scrollToItem(item->item);
  const QRect cell =
      tree->visualItemRect(item->item)
          .intersected(QRect(tree->header()->sectionPosition(1), 0, tree->header()->sectionSize(1), INT_MAX));
  QWidget* viewport = tree->viewport();
  impl_->editRow = row;

  if (flags & kDropDown) {
    auto* list = new QComboBox(viewport);
    impl_->list = list;
    impl_->editor = list;
    if (item->ownerDrawn) {
      list->setItemDelegate(new PropertyGridDelegate(
          [this, row](const QModelIndex& index, QPainter& painter, const QRect& rect, const QFont& font) {
            if (!onDrawEntry) return false;
            const int entry = index.data(kEntryRole).toInt();
            return DrawThrough(painter, rect, font,
                               [&](DialogCanvas& canvas, const Math::RECT& r) { onDrawEntry(row, entry, canvas, r); });
          },
          list));
    }
    for (std::size_t i = 0; i < item->entries.size(); ++i) {
      list->addItem(ToQString(item->entries[i].text));
      list->setItemData(static_cast<int>(i), static_cast<int>(i), kEntryRole);
    }
    list->setCurrentIndex(item->current);
    list->setGeometry(cell);
    QObject::connect(list, &QComboBox::activated, list, [this, row](int index) {
      impl_->CloseEditor();
      impl_->Pick(row, index);
    });
    list->installEventFilter(new EditorWatch([this] { impl_->CloseEditor(); }, [] {}, list));
    if (flags & kEdit) {
      // Typed as well as picked: the text typed is the value once Return or a click elsewhere ends
      // the edit; a pick from the list is taken as it is made.
      list->setEditable(true);
      list->setInsertPolicy(QComboBox::NoInsert);
      list->setEditText(ToQString(item->text));
      QLineEdit* edit = list->lineEdit();
      impl_->edit = edit;
      if (item->editLimit > 0) edit->setMaxLength(item->editLimit);
      edit->selectAll();
      QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] { impl_->CommitOpenEdit(); });
      edit->installEventFilter(
          new EditorWatch([this] { impl_->CloseEditor(); }, [this] { impl_->CommitOpenEdit(); }, edit));
    }
    list->show();
    list->setFocus();
    return true;
  }

  auto* frame = new QWidget(viewport);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  impl_->editor = frame;
  if (flags & kEdit) {
    auto* edit = new QLineEdit(frame);
    impl_->edit = edit;
    edit->setFrame(false);
    if (item->editLimit > 0) edit->setMaxLength(item->editLimit);
    if (item->masked) {
      edit->setEchoMode(QLineEdit::Password);
      edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    edit->setText(ToQString(item->text));
    edit->selectAll();
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] { impl_->CommitOpenEdit(); });
    auto* watch = new EditorWatch([this] { impl_->CloseEditor(); }, [this] { impl_->CommitOpenEdit(); }, edit);
    edit->installEventFilter(watch);
    if (item->spin) {
      // The spin button's steps, from the arrow keys.
      struct SpinKeys : QObject {
        explicit SpinKeys(std::function<void(int)> step, QObject* parent) : QObject(parent), step_(std::move(step)) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
          if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
              step_(key == Qt::Key_Up ? 1 : -1);
              return true;
            }
          }
          return QObject::eventFilter(watched, event);
        }
        std::function<void(int)> step_;
      };
      edit->installEventFilter(new SpinKeys([this](int direction) { impl_->Step(direction); }, edit));
    }
    layout->addWidget(edit, 1);
  } else {
    layout->addStretch(1);
  }
  if (flags & kDialogButton) {
    auto* button = new QToolButton(frame);
    button->setText(QStringLiteral("..."));
    button->setEnabled(item->buttonEnabled);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::clicked, button, [this, row] { PressButton(row); });
    layout->addWidget(button);
  }
  frame->setGeometry(cell);
  frame->show();
  if (impl_->edit) impl_->edit->setFocus();
  return true;
}

void* PropertyGridWindow::EditorWidget() const {
  if (impl_->edit) return impl_->edit;
  if (impl_->list) return impl_->list;
  return impl_->editor.data();
}

std::wstring PropertyGridWindow::EditorText() const {
  return impl_->edit ? ToWide(impl_->edit->text()) : std::wstring();
}

void PropertyGridWindow::CommitEdit() {
  if (impl_->edit) {
    impl_->CommitOpenEdit();
    return;
  }
  if (impl_->list) {
    const int row = impl_->editRow;
    const int index = impl_->list->currentIndex();
    impl_->CloseEditor();
    impl_->Pick(row, index);
  }
}

void PropertyGridWindow::CancelEdit() { impl_->CloseEditor(); }

void PropertyGridWindow::PickEntry(int row, int index) {
  if (impl_->editRow == row) impl_->CloseEditor();
  impl_->Pick(row, index);
}

void PropertyGridWindow::PressButton(int row) {
  const Impl::Item* item = impl_->Row(row);
  if (!item || item->readOnly || !(item->flags & kDialogButton) || !item->buttonEnabled) return;
  if (impl_->edit && impl_->editRow == row) impl_->CommitOpenEdit();
  if (onButton) onButton(row);
}

Math::RECT PropertyGridWindow::ValueRect(int row) const {
  const Impl::Item* item = impl_->Row(row);
  if (!item) return {};
  const QRect shown = impl_->tree->visualItemRect(item->item);
  if (shown.isEmpty()) return {};
  const QPoint at = impl_->tree->viewport()->mapTo(impl_->tree, shown.topLeft());
  const int left = impl_->tree->header()->sectionPosition(1);
  return Math::RECT{at.x() + left, at.y(), at.x() + shown.width(), at.y() + shown.height()};
}

}  // namespace Platform::Ui
