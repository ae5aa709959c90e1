#pragma once
// A report (multi-column list) as its owner sees it: columns with captions, widths, visibility,
// sorting and editing; rows of items that show a text and sort by a key of their kind (text,
// date or number), each with a value of the owner's and a tooltip. Rows are numbered in the order
// they were added; sorting changes only the order shown. Several rows may be selected. One cell
// at a time is edited in place, in an edit whose typed characters go through the owner's filter.
// With no rows the report shows its empty-list text. GUI thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/edit_filter.h"

namespace Platform::Ui {

struct ReportColumn {
  std::wstring caption;
  int width = 50;
  bool visible = true;
  bool editable = false;
  bool sortable = true;
};

struct ReportItem {
  enum class Kind { Text, Date, Number };
  Kind kind = Kind::Text;
  std::wstring text;
  // Dates and numbers sort by it; texts by their text.
  double sortKey = 0;
  // The owner's value.
  int data = 0;
  std::wstring tooltip;
};

class ReportHost {
 public:
  virtual ~ReportHost() = default;

  // Appended; its index.
  virtual int AddColumn(const ReportColumn& column) = 0;
  virtual int ColumnCount() const = 0;
  virtual ReportColumn GetColumn(int column) const = 0;
  virtual void SetColumnCaption(int column, const std::wstring& caption) = 0;

  // Appended; its row number (the number of rows before it).
  virtual int AddRow(const std::vector<ReportItem>& items) = 0;
  // Appends rows in one go (a report refilled whole); the first one's row number.
  virtual int AddRows(const std::vector<std::vector<ReportItem>>& rows) {
    const int first = RowCount();
    for (const auto& items : rows) AddRow(items);
    return first;
  }
  virtual void RemoveAllRows() = 0;
  virtual int RowCount() const = 0;
  virtual ReportItem GetItem(int row, int column) const = 0;
  virtual void SetItemText(int row, int column, const std::wstring& text) = 0;
  // Row numbers in the order shown.
  virtual std::vector<int> ShownRows() const = 0;

  // Sorts by the column's items (shown order only); a click on a sortable caption does the same.
  virtual void SortBy(int column, bool ascending) = 0;

  // Row numbers in the order they were selected.
  virtual std::vector<int> SelectedRows() const = 0;
  virtual void SelectRows(const std::vector<int>& rows) = 0;

  virtual void SetEmptyText(const std::wstring& text) = 0;
  virtual std::wstring GetEmptyText() const = 0;
  // Faces of the captions and of the rows; colours 0xRRGGBB.
  virtual void SetHeaderFont(const std::wstring& face, bool bold) = 0;
  virtual void SetTextFont(const std::wstring& face) = 0;
  virtual void SetHeaderTextColor(std::uint32_t rgb) = 0;
  virtual std::uint32_t GetHeaderTextColor() const = 0;
  virtual void SetGridColor(std::uint32_t rgb) = 0;

  // The visible columns share the report's width in the proportion of their widths.
  virtual void SetAutoSize(bool autoSize) = 0;

  // Editing in place: only where allowed, only in an editable column.
  virtual void SetEditingAllowed(bool allowed) = 0;
  // Opens the edit over the cell with the item's text, all selected; false when it may not.
  virtual bool BeginEdit(int row, int column) = 0;
  virtual bool IsEditing() const = 0;
  virtual std::wstring EditText() const = 0;
  // Offers a character to the open edit as if typed (through the filter), then the key release;
  // whether it went in.
  virtual bool TypeInEdit(char32_t c) = 0;
  // Enter (or the focus leaving) and Escape.
  virtual void CommitEdit() = 0;
  virtual void CancelEdit() = 0;

  // The in-place edit's filter.
  EditFilter editFilter;
  // A click on a cell (column -1 off the items), a double click on a row.
  std::function<void(int row, int column)> onClick;
  std::function<void(int row)> onDoubleClick;
  // The in-place edit ended: committed with its text (the item shows it), or cancelled (the item
  // keeps its text).
  std::function<void(int row, int column, const std::wstring& text, bool cancelled)> onEditEnd;
  // The selection changed.
  std::function<void()> onSelectionChanged;
};

}  // namespace Platform::Ui
