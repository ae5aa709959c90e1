/*
 * Shows rows of typed items in a QTreeWidget, sorts them by column and edits single cells in place
 * through one line edit that is reused. A row is known by its number, its index in the order rows
 * were added, which the tree item carries along, so numbers stay valid however the rows are
 * sorted. Signals from the tree and the edit's event filter lead back into the window, which
 * updates the shared Impl state and then calls the owner's handlers. The selection is kept twice,
 * in the tree and as a list of row numbers in the order they were picked. An edit runs from
 * BeginEdit to either CommitEdit or CancelEdit, and the editing flag makes sure it ends once.
 */
#include "platform/ui/report_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTreeWidget>

#include <QSignalBlocker>

#include <algorithm>
#include <unordered_set>

#include "filtered_line_edit.h"
#include "text.h"

namespace Platform::Ui {

namespace {

// Item data role, set on column 0, that holds the row number and ties a tree item back to its
// place in Impl::rows.
constexpr int kRowRole = Qt::UserRole + 1;

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, so 0x336699 gives 51,
// 102, 153; higher bits are ignored.
QColor ToColor(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Sorts by the report items' keys: texts as the locale orders them, dates and numbers by value.
class ReportRow : public QTreeWidgetItem {
 public:
  ReportRow(std::vector<ReportItem> items, int row) : items_(std::move(items)) {
    for (std::size_t column = 0; column < items_.size(); ++column) {
      const int at = static_cast<int>(column);
      setText(at, ToQString(items_[column].text));
      if (!items_[column].tooltip.empty()) setToolTip(at, ToQString(items_[column].tooltip));
    }
    setData(0, kRowRole, row);
  }

  // The tree calls this while it sorts. A column that either row lacks compares as not less both
  // ways, so such rows count as equal there. The kind of this row's item alone decides between
  // comparing keys and comparing shown text.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    // The cast holds because AddRow and AddRows put nothing but ReportRow items into the tree.
    const auto& theirs = static_cast<const ReportRow&>(other).items_;
    if (column < 0 || static_cast<std::size_t>(column) >= items_.size() ||
        static_cast<std::size_t>(column) >= theirs.size())
      return false;
    const ReportItem& mine = items_[column];
    if (mine.kind != ReportItem::Kind::Text) return mine.sortKey < theirs[column].sortKey;
    return QString::localeAwareCompare(text(column), other.text(column)) < 0;
  }

  std::vector<ReportItem> items_;
};

// Adds three things to the stock tree: a text shown while there are no rows, grid lines, and a
// call after each resize.
class ReportTree : public QTreeWidget {
 public:
  QString emptyText;
  QColor grid = QColor(100, 100, 100);
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QTreeWidget::resizeEvent(event);
    // Called after the base class has handled the resize, so the viewport already has its new
    // width when the columns are fitted to it.
    if (onResize) onResize();
  }

  void paintEvent(QPaintEvent* event) override {
    QTreeWidget::paintEvent(event);
    if (topLevelItemCount() != 0 || emptyText.isEmpty()) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(2, 4, -2, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     emptyText);
  }

  // Horizontal grid lines solid, vertical ones in small dots.
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The row is painted first, so the grid lies on top of cell and selection backgrounds.
    QTreeWidget::drawRow(painter, option, index);
    // The painter is shared with the rest of the tree's painting, so the pens set here must not
    // leak out of this row.
    painter->save();
    painter->setPen(QPen(grid, 1, Qt::SolidLine));
    const QRect r = option.rect;
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->setPen(QPen(grid, 1, Qt::DotLine));
    for (int column = 0; column < columnCount(); ++column) {
      if (isColumnHidden(column)) continue;
      // Last pixel inside the column: one that starts at 100 and is 50 wide gets its line at 149.
      // The position already allows for horizontal scrolling.
      const int x = columnViewportPosition(column) + columnWidth(column) - 1;
      painter->drawLine(x, r.top(), x, r.bottom());
    }
    painter->restore();
  }
};

// Enter, Escape and the loss of focus of the in-place edit.
class EditWatch : public QObject {
 public:
  EditWatch(std::function<void()> commit, std::function<void()> cancel, QObject* parent)
      : QObject(parent), commit_(std::move(commit)), cancel_(std::move(cancel)) {}

 protected:
  // Enter and Escape are swallowed, so neither the line edit nor the tree acts on them as well. A
  // loss of focus commits but is still passed on, since the line edit must handle it too. Ending
  // an edit hides the line edit, which can bring a focus loss right after the key; the callbacks
  // must therefore tolerate being called when no edit is open.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Escape) {
        cancel_();
        return true;
      }
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        commit_();
        return true;
      }
    }
    if (event->type() == QEvent::FocusOut) commit_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> commit_;
  std::function<void()> cancel_;
};

}  // namespace

struct ReportWindow::Impl {
  ReportTree* tree = nullptr;
  Detail::FilteredLineEdit* edit = nullptr;
  std::vector<ReportColumn> columns;
  // Indexed by row number, not by position on screen. The tree owns the items, so this list must
  // be emptied whenever the tree is cleared.
  std::vector<ReportRow*> rows;
  // Selected row numbers in the order they were picked, which the tree itself does not keep.
  std::vector<int> selectionOrder;
  bool editingAllowed = false;
  bool autoSize = false;

  // The visible columns share the width in the proportion of their own widths.
  void FitColumns() {
    if (!autoSize) return;
    int total = 0;
    // A visible column of width 0 counts as 1, so it still gets a share; the total is 0 only when
    // no column is visible.
    for (const ReportColumn& column : columns) total += column.visible ? std::max(column.width, 1) : 0;
    const int width = tree->viewport()->width();
    if (total <= 0 || width <= 0) return;
    int used = 0, last = -1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (!columns[i].visible) continue;
      // Integer division rounds down. Three visible columns of width 100 in a viewport of 500 get
      // 166 each, 498 in all, and the last one then takes the 2 left over to become 168.
      const int share = std::max(columns[i].width, 1) * width / total;
      tree->setColumnWidth(static_cast<int>(i), share);
      used += share;
      last = static_cast<int>(i);
    }
    if (last >= 0) tree->setColumnWidth(last, tree->columnWidth(last) + width - used);
  }
  // True from BeginEdit until the edit is committed or cancelled; editRow and editColumn mean
  // something only while it is set.
  bool editing = false;
  int editRow = -1, editColumn = -1;
  std::uint32_t headerColor = 0;

  ReportRow* Row(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[row] : nullptr;
  }
  // Gives -1 for no item, a number that Row() in turn answers with null.
  static int RowOf(const QTreeWidgetItem* item) { return item ? item->data(0, kRowRole).toInt() : -1; }
};

ReportWindow::ReportWindow() : impl_(std::make_unique<Impl>()) {
  auto* tree = new ReportTree;
  impl_->tree = tree;
  Attach(tree, tree->viewport());
  tree->setRootIsDecorated(false);
  tree->setUniformRowHeights(true);
  tree->setAllColumnsShowFocus(true);
  tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Qt's own cell editors stay shut; cells are edited through the line edit made below.
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->setColumnCount(0);
  // Captions may not be moved; a click on one sorts.
  tree->header()->setSectionsMovable(false);
  tree->header()->setSortIndicatorShown(true);
  // Rows keep the order they came in until a column is sorted.
  tree->header()->setSortIndicator(-1, Qt::AscendingOrder);
  // Turning sorting on sorts at once by the header's current indicator, so the indicator has to be
  // cleared to -1 before this.
  tree->setSortingEnabled(true);

  tree->onResize = [this] { impl_->FitColumns(); };
  // A child of the viewport, so cell rectangles in viewport coordinates can be used for its
  // geometry as they are.
  impl_->edit = new Detail::FilteredLineEdit(tree->viewport());
  impl_->edit->hide();
  // The filter object belongs to the edit and is deleted with it.
  impl_->edit->installEventFilter(new EditWatch([this] { CommitEdit(); }, [this] { CancelEdit(); }, impl_->edit));

  QObject::connect(tree, &QTreeWidget::itemClicked, tree, [this](QTreeWidgetItem* item, int column) {
    // The number is read before onClick runs: that handler may remove the rows, and the item with
    // them. BeginEdit looks the row up again by number.
    const int row = Impl::RowOf(item);
    if (onClick) onClick(row, column);
    if (row >= 0 && column >= 0 && static_cast<std::size_t>(column) < impl_->columns.size() &&
        impl_->columns[column].editable)
      BeginEdit(row, column);
  });
  QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [this](QTreeWidgetItem* item, int) {
    if (onDoubleClick) onDoubleClick(Impl::RowOf(item));
  });
  // Rows no longer selected drop out, those still selected keep their places, and new ones go to
  // the end. With 4, 1 picked, losing 4 and gaining 2 and 7, shown as 7 then 2, leaves 1, 7, 2.
  QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [this] {
    std::unordered_set<int> selected;
    for (QTreeWidgetItem* item : impl_->tree->selectedItems()) selected.insert(Impl::RowOf(item));
    auto& order = impl_->selectionOrder;
    std::erase_if(order, [&](int row) { return !selected.contains(row); });
    const std::unordered_set<int> kept(order.begin(), order.end());
    // Rows selected together come in the order shown.
    for (int row : ShownRows()) {
      if (selected.contains(row) && !kept.contains(row)) order.push_back(row);
    }
    if (onSelectionChanged) onSelectionChanged();
  });
}

ReportWindow::~ReportWindow() {
  // The tree outlives this part of the window (the base deletes it): nothing it or the in-place
  // edit reports may reach it any more, such as the edit losing the focus as it goes.
  QObject::disconnect(impl_->tree, nullptr, nullptr, nullptr);
  impl_->tree->onResize = nullptr;
  // With the flag down CommitEdit returns at once, so text still being typed is dropped and
  // onEditEnd is not called.
  impl_->editing = false;
  delete impl_->edit;
  impl_->edit = nullptr;
}

// The returned index serves both the columns list and the tree, which agree because columns are
// only appended and their captions cannot be moved.
int ReportWindow::AddColumn(const ReportColumn& column) {
  const int index = static_cast<int>(impl_->columns.size());
  impl_->columns.push_back(column);
  QTreeWidget* tree = impl_->tree;
  tree->setColumnCount(index + 1);
  QTreeWidgetItem* header = tree->headerItem();
  header->setText(index, ToQString(column.caption));
  tree->setColumnWidth(index, column.width);
  tree->setColumnHidden(index, !column.visible);
  impl_->FitColumns();
  return index;
}

int ReportWindow::ColumnCount() const { return static_cast<int>(impl_->columns.size()); }

ReportColumn ReportWindow::GetColumn(int column) const {
  return column >= 0 && column < ColumnCount() ? impl_->columns[column] : ReportColumn{};
}

void ReportWindow::SetColumnCaption(int column, const std::wstring& caption) {
  if (column < 0 || column >= ColumnCount()) return;
  impl_->columns[column].caption = caption;
  impl_->tree->headerItem()->setText(column, ToQString(caption));
}

// The tree takes ownership of the item. The number returned stays good until RemoveAllRows, after
// which numbering starts again at 0.
int ReportWindow::AddRow(const std::vector<ReportItem>& items) {
  const int row = static_cast<int>(impl_->rows.size());
  auto* made = new ReportRow(items, row);
  impl_->rows.push_back(made);
  impl_->tree->addTopLevelItem(made);
  return row;
}

// Returns the number of the first new row, the others following on from it; for an empty batch
// that is the number the next added row will get.
int ReportWindow::AddRows(const std::vector<std::vector<ReportItem>>& rows) {
  const int first = static_cast<int>(impl_->rows.size());
  QList<QTreeWidgetItem*> made;
  made.reserve(static_cast<qsizetype>(rows.size()));
  for (const auto& items : rows) {
    auto* row = new ReportRow(items, static_cast<int>(impl_->rows.size()));
    impl_->rows.push_back(row);
    made.push_back(row);
  }
  // Unsorted, a batch would go in back to front (each item before the ones equal to it); sorted,
  // it takes its places as single rows do.
  QTreeWidget* tree = impl_->tree;
  // True when sorting is switched on but no column has been chosen yet, the one case where it must
  // be off during the insertion.
  const bool sorting = tree->isSortingEnabled() && tree->sortColumn() < 0;
  if (sorting) tree->setSortingEnabled(false);
  tree->addTopLevelItems(made);
  if (sorting) tree->setSortingEnabled(true);
  return first;
}

void ReportWindow::RemoveAllRows() {
  // Ended while the row still exists, so onEditEnd can look it up.
  if (impl_->editing) CancelEdit();
  // Both lists are emptied before the tree deletes its items, so a selection change reported
  // during the clearing finds no stale pointers or row numbers.
  impl_->rows.clear();
  impl_->selectionOrder.clear();
  impl_->tree->clear();
}

int ReportWindow::RowCount() const { return static_cast<int>(impl_->rows.size()); }

ReportItem ReportWindow::GetItem(int row, int column) const {
  const ReportRow* found = impl_->Row(row);
  if (!found || column < 0 || static_cast<std::size_t>(column) >= found->items_.size()) return {};
  return found->items_[column];
}

// Changes both the stored item, which GetItem returns, and the tree's text, which is what text
// columns are sorted by.
void ReportWindow::SetItemText(int row, int column, const std::wstring& text) {
  ReportRow* found = impl_->Row(row);
  if (!found || column < 0 || static_cast<std::size_t>(column) >= found->items_.size()) return;
  found->items_[column].text = text;
  found->setText(column, ToQString(text));
}

std::vector<int> ReportWindow::ShownRows() const {
  std::vector<int> shown;
  for (int i = 0; i < impl_->tree->topLevelItemCount(); ++i) shown.push_back(Impl::RowOf(impl_->tree->topLevelItem(i)));
  return shown;
}

void ReportWindow::SortBy(int column, bool ascending) {
  impl_->tree->sortByColumn(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

std::vector<int> ReportWindow::SelectedRows() const { return impl_->selectionOrder; }

// Numbers out of range are skipped and repeats count once: with 5 rows, asking for 3, 3, 9, 1
// selects 3 and 1 in that order.
void ReportWindow::SelectRows(const std::vector<int>& rows) {
  QTreeWidget* tree = impl_->tree;
  {
    // One change for the whole selection, not one per row.
    const QSignalBlocker quiet(tree);
    tree->clearSelection();
    for (int row : rows) {
      if (ReportRow* found = impl_->Row(row)) found->setSelected(true);
    }
  }
  tree->viewport()->update();
  // The order asked for, not the order shown.
  std::vector<int> order;
  std::unordered_set<int> seen;
  for (int row : rows)
    if (impl_->Row(row) && seen.insert(row).second) order.push_back(row);
  // Set by hand, because with the tree's signals blocked the selection handler did not run;
  // onSelectionChanged is called here for the same reason.
  impl_->selectionOrder = order;
  if (onSelectionChanged) onSelectionChanged();
}

void ReportWindow::SetEmptyText(const std::wstring& text) {
  impl_->tree->emptyText = ToQString(text);
  impl_->tree->viewport()->update();
}

std::wstring ReportWindow::GetEmptyText() const { return ToWide(impl_->tree->emptyText); }

void ReportWindow::SetHeaderFont(const std::wstring& face, bool bold) {
  QFont font = impl_->tree->header()->font();
  font.setFamily(ToQString(face));
  font.setBold(bold);
  impl_->tree->header()->setFont(font);
}

void ReportWindow::SetTextFont(const std::wstring& face) {
  QFont font = impl_->tree->font();
  font.setFamily(ToQString(face));
  impl_->tree->setFont(font);
  impl_->edit->setFont(font);
}

void ReportWindow::SetHeaderTextColor(std::uint32_t rgb) {
  impl_->headerColor = rgb;
  QHeaderView* header = impl_->tree->header();
  QPalette palette = header->palette();
  palette.setColor(QPalette::ButtonText, ToColor(rgb));
  palette.setColor(QPalette::WindowText, ToColor(rgb));
  header->setPalette(palette);
}

std::uint32_t ReportWindow::GetHeaderTextColor() const { return impl_->headerColor; }

void ReportWindow::SetGridColor(std::uint32_t rgb) {
  impl_->tree->grid = ToColor(rgb);
  impl_->tree->viewport()->update();
}

void ReportWindow::SetEditingAllowed(bool allowed) { impl_->editingAllowed = allowed; }

void ReportWindow::SetAutoSize(bool autoSize) {
  impl_->autoSize = autoSize;
  // A stretching last section would set its own width against the shares worked out by FitColumns.
  // Switching auto size off leaves the columns as last fitted, since FitColumns then returns at
  // once.
  impl_->tree->header()->setStretchLastSection(!autoSize);
  impl_->tree->setHorizontalScrollBarPolicy(autoSize ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  impl_->FitColumns();
}

// Returns false and changes nothing unless editing is allowed, the row exists and the column is
// marked editable. An edit already open elsewhere is committed first.
bool ReportWindow::BeginEdit(int row, int column) {
  ReportRow* found = impl_->Row(row);
  if (!impl_->editingAllowed || !found || column < 0 || column >= ColumnCount() || !impl_->columns[column].editable)
    return false;
  if (impl_->editing) CommitEdit();
  QTreeWidget* tree = impl_->tree;
  // Must come before the cell is measured, as scrolling moves it.
  tree->scrollToItem(found);
  const QRect cell = tree->visualItemRect(found);
  const int left = tree->columnViewportPosition(column);
  Detail::FilteredLineEdit* edit = impl_->edit;
  // Taken over at each start, so a changed editFilter applies from the next edit.
  edit->filter = editFilter;
  edit->setText(found->text(column));
  edit->selectAll();
  edit->setGeometry(left, cell.top(), tree->columnWidth(column), cell.height());
  impl_->editing = true;
  impl_->editRow = row;
  impl_->editColumn = column;
  edit->show();
  edit->setFocus(Qt::OtherFocusReason);
  return true;
}

bool ReportWindow::IsEditing() const { return impl_->editing; }

std::wstring ReportWindow::EditText() const { return impl_->editing ? ToWide(impl_->edit->text()) : std::wstring(); }

bool ReportWindow::TypeInEdit(char32_t c) {
  if (!impl_->editing) return false;
  const bool went = impl_->edit->Type(c);
  impl_->edit->KeyUp();
  return went;
}

void ReportWindow::CommitEdit() {
  if (!impl_->editing) return;
  // Cleared before anything else, because hiding the edit and moving the focus can trigger the
  // focus-loss commit again, which then returns at the check above.
  impl_->editing = false;
  // Copied out because onEditEnd may start another edit and overwrite these fields.
  const int row = impl_->editRow, column = impl_->editColumn;
  const std::wstring text = ToWide(impl_->edit->text());
  impl_->edit->hide();
  // Stored before onEditEnd is called, so the handler already reads the new text through GetItem.
  SetItemText(row, column, text);
  impl_->tree->setFocus(Qt::OtherFocusReason);
  if (onEditEnd) onEditEnd(row, column, text, false);
}

// Leaves the cell's text alone, yet still hands the typed text to onEditEnd, with true to mark it
// as cancelled.
void ReportWindow::CancelEdit() {
  if (!impl_->editing) return;
  impl_->editing = false;
  const int row = impl_->editRow, column = impl_->editColumn;
  const std::wstring text = ToWide(impl_->edit->text());
  impl_->edit->hide();
  impl_->tree->setFocus(Qt::OtherFocusReason);
  if (onEditEnd) onEditEnd(row, column, text, true);
}

// The result is relative to the tree widget, not its viewport, so it includes the header's height:
// a cell at the viewport's top under a 20 pixel header, with no frame, has top 20. Right and
// bottom lie just past the cell, so left 10 and width 50 give right 60. Unknown rows and hidden
// columns give a default RECT.
Math::RECT ReportWindow::CellRect(int row, int column) const {
  ReportRow* found = impl_->Row(row);
  if (!found || column < 0 || column >= ColumnCount() || impl_->tree->isColumnHidden(column)) return {};
  const QRect cell = impl_->tree->visualItemRect(found);
  if (cell.isEmpty()) return {};
  const QPoint at =
      impl_->tree->viewport()->mapTo(impl_->tree, QPoint(impl_->tree->columnViewportPosition(column), cell.top()));
  return {at.x(), at.y(), at.x() + impl_->tree->columnWidth(column), at.y() + cell.height()};
}

}  // namespace Platform::Ui
